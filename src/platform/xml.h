// A streaming XML reader and a small document writer over libxml2. Text comes back as UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class XmlTextReader {
public:
    // None when the file cannot be opened. The network and entity expansion are off. The file is read whole
    // first, through the game's own streams, so only a plain file is ever opened.
    static std::unique_ptr<XmlTextReader> fromFile(const std::string& path);
    ~XmlTextReader();
    XmlTextReader(const XmlTextReader&) = delete;
    XmlTextReader& operator=(const XmlTextReader&) = delete;

    int read();  // 1 while there is a node, 0 at the end, -1 on an error
    int depth();
    std::string name();
    bool isElement();  // a start tag, or an element written as one tag
    bool isEndElement();
    std::string getAttribute(const std::string& name);  // empty when absent
    // The first parse error as "line N: message" for the log; empty while there is none.
    const std::string& error() const { return error_; }

private:
    XmlTextReader() = default;
    std::vector<uint8_t> bytes_;  // what the reader reads, kept while it lives
    void* reader_ = nullptr;
    std::string error_;
};

// An element of a document read whole: its name, its attributes in file order and the elements inside it.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    // The first attribute of that name; empty when absent.
    std::string attribute(const std::string& name) const;
};

// The root element of a file as libxml2's recovering parser makes it out, for a file the streaming reader
// stops in: it reads on past a fault where it can (a byte that is not UTF-8 is kept as it stands, a value cut
// short ends where the parser resynchronises, a start tag left open holds what follows it). None when the file
// cannot be opened or no element can be made out of it. The network and entity expansion are off.
std::optional<XmlElement> ReadXmlRecovering(const std::string& path);

class XmlDoc;

class XmlNode {
public:
    XmlNode addChild(const std::string& name, const std::string& content = "");
    void addAttribute(const std::string& name, const std::string& value);
    bool valid() const { return node_ != nullptr; }

private:
    friend class XmlDoc;
    explicit XmlNode(void* node) : node_(node) {}
    void* node_;
};

class XmlDoc {
public:
    XmlDoc();
    ~XmlDoc();
    XmlDoc(const XmlDoc&) = delete;
    XmlDoc& operator=(const XmlDoc&) = delete;

    XmlNode setRootElement(const std::string& name);
    // Written to a temporary file and renamed over `path`.
    bool saveFile(const std::string& path);

private:
    void* doc_;
};

}  // namespace platform
