// The XML reader for the text table and the profiles, and the writer that saves the profiles.
#include "platform/xml.h"

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include "platform/files.h"

namespace platform {

namespace {

xmlTextReaderPtr Reader(void* reader) {
    return static_cast<xmlTextReaderPtr>(reader);
}
const xmlChar* X(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

// Keeps the first error with its line for the caller to log, instead of libxml2 printing to stderr.
void OnReaderError(void* arg, xmlErrorPtr error) {
    auto* message = static_cast<std::string*>(arg);
    if (!message->empty() || !error) return;
    std::string text = error->message ? error->message : "malformed XML";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    *message = "line " + std::to_string(error->line) + ": " + text;
}

// The profiles hold names typed by players; text that is not UTF-8 is taken as Latin-1, and control
// characters XML cannot hold are dropped (libxml2 would write them raw), so the file stays readable.
std::string XmlSafe(const std::string& text) {
    const bool utf8 = xmlCheckUTF8(X(text)) != 0;
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        if (c < 0x80 || utf8) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<XmlTextReader> XmlTextReader::fromFile(const std::string& path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return nullptr;
    std::unique_ptr<XmlTextReader> result(new XmlTextReader());
    result->bytes_ = std::move(*bytes);
    // An empty file is read too (to its error); libxml2 takes no null buffer for it.
    static const char kNothing[] = "";
    const char* text = result->bytes_.empty() ? kNothing : reinterpret_cast<const char*>(result->bytes_.data());
    // No XML_PARSE_NOENT and no DTD loading: entities stay unexpanded and nothing is fetched.
    xmlTextReaderPtr reader =
        xmlReaderForMemory(text, int(result->bytes_.size()), ResolvePath(path).c_str(), nullptr, XML_PARSE_NONET);
    if (!reader) return nullptr;
    result->reader_ = reader;
    xmlTextReaderSetStructuredErrorHandler(reader, OnReaderError, &result->error_);
    return result;
}

XmlTextReader::~XmlTextReader() {
    if (reader_) xmlFreeTextReader(Reader(reader_));
}

int XmlTextReader::read() {
    return xmlTextReaderRead(Reader(reader_));
}

int XmlTextReader::depth() {
    return xmlTextReaderDepth(Reader(reader_));
}

std::string XmlTextReader::name() {
    const xmlChar* n = xmlTextReaderConstName(Reader(reader_));
    return n ? reinterpret_cast<const char*>(n) : "";
}

bool XmlTextReader::isElement() {
    return xmlTextReaderNodeType(Reader(reader_)) == XML_READER_TYPE_ELEMENT;
}

bool XmlTextReader::isEndElement() {
    return xmlTextReaderNodeType(Reader(reader_)) == XML_READER_TYPE_END_ELEMENT;
}

std::string XmlTextReader::getAttribute(const std::string& name) {
    xmlChar* value = xmlTextReaderGetAttribute(Reader(reader_), X(name));
    if (!value) return "";
    std::string result = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return result;
}

XmlNode XmlNode::addChild(const std::string& name, const std::string& content) {
    if (!node_ || name.empty()) return XmlNode(nullptr);
    std::string text = XmlSafe(content);
    // The text child is escaped, so "&" and "<" in a player's name are kept as typed.
    xmlNodePtr child = xmlNewTextChild(static_cast<xmlNodePtr>(node_), nullptr, X(XmlSafe(name)),
                                       content.empty() ? nullptr : X(text));
    return XmlNode(child);
}

void XmlNode::addAttribute(const std::string& name, const std::string& value) {
    if (!node_) return;
    xmlNewProp(static_cast<xmlNodePtr>(node_), X(XmlSafe(name)), X(XmlSafe(value)));
}

XmlDoc::XmlDoc() : doc_(xmlNewDoc(X("1.0"))) {}

XmlDoc::~XmlDoc() {
    if (doc_) xmlFreeDoc(static_cast<xmlDocPtr>(doc_));
}

XmlNode XmlDoc::setRootElement(const std::string& name) {
    if (!doc_ || name.empty()) return XmlNode(nullptr);
    xmlNodePtr root = xmlNewNode(nullptr, X(XmlSafe(name)));
    if (!root) return XmlNode(nullptr);
    xmlNodePtr old = xmlDocSetRootElement(static_cast<xmlDocPtr>(doc_), root);
    if (old) xmlFreeNode(old);
    return XmlNode(root);
}

bool XmlDoc::saveFile(const std::string& path) {
    if (!doc_) return false;
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(static_cast<xmlDocPtr>(doc_), &text, &size, "UTF-8", 1);
    if (!text) return false;
    std::string contents(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    xmlFree(text);
    return SaveTextAtomically(path, contents);
}

}  // namespace platform
