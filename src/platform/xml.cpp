// The XML reader for the text table and the profiles, and the writer that saves the profiles.
#include "platform/xml.h"

#include <libxml/parser.h>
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
    // Some messages run on over a second line ("... indicate encoding !" then the bytes): one log line each.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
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

// Deeper than libxml2 itself lets a document go, so that it is never the limit.
constexpr int kMaxElementDepth = 512;

void CopyElement(xmlDocPtr doc, xmlNodePtr node, XmlElement& out, int depth) {
    out.name = reinterpret_cast<const char*>(node->name);
    for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
        xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
        out.attributes.emplace_back(reinterpret_cast<const char*>(attr->name),
                                    value ? reinterpret_cast<const char*>(value) : "");
        if (value) xmlFree(value);
    }
    if (depth >= kMaxElementDepth) return;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        out.children.emplace_back();
        CopyElement(doc, child, out.children.back(), depth + 1);
    }
}

void IgnoreParserError(void*, xmlErrorPtr) {}

}  // namespace

std::string XmlElement::attribute(const std::string& name) const {
    for (const auto& [key, value] : attributes)
        if (key == name) return value;
    return "";
}

std::optional<XmlElement> ReadXmlRecovering(const std::string& path) {
    // Read through the game's own open, as the streaming reader reads, so nothing but a plain file is read.
    auto bytes = LoadBytes(path);
    if (!bytes || bytes->empty()) return std::nullopt;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) return std::nullopt;
    // The streaming reader has named the first fault already: the parser's own reports go nowhere.
    if (context->sax) context->sax->serror = IgnoreParserError;
    xmlDocPtr doc = xmlCtxtReadMemory(context, reinterpret_cast<const char*>(bytes->data()), int(bytes->size()),
                                      ResolvePath(path).c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_RECOVER);
    std::optional<XmlElement> root;
    if (xmlNodePtr node = doc ? xmlDocGetRootElement(doc) : nullptr) {
        root.emplace();
        CopyElement(doc, node, *root, 0);
    }
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(context);
    return root;
}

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
