#include "shell/tss.h"

#include <unordered_set>

#include "platform/files.h"
#include "platform/system.h"
#include "platform/xml.h"
#include "shell/bl.h"

std::list<std::shared_ptr<tSystemString>> tss::systemStrings;

namespace {

const char* const kLanguageFile = "language.xml";

// The IDs missing from the table read last that the log has named, in upper case: a screen asks for its texts
// every frame, and one line per ID is all the log needs.
std::unordered_set<std::string> loggedMissingIds;

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::shared_ptr<tSystemString> entryOf(const std::string& id, const std::string& text) {
    auto entry = std::make_shared<tSystemString>();
    entry->id = trimmed(id);
    entry->text = trimmed(text);
    return entry;
}

// The texts of a file the streaming reader stopped in, as the recovering parser makes them out: the `trans`
// elements directly inside the root, and those inside a `trans` whose start tag was left open, which would
// otherwise hold every text after it. False when it makes out no `language` root.
bool recoveredTexts(std::list<std::shared_ptr<tSystemString>>& strings) {
    std::optional<platform::XmlElement> root = platform::ReadXmlRecovering(platform::ResolvePath(kLanguageFile));
    if (!root || root->name != "language") return false;
    strings.clear();
    std::vector<const platform::XmlElement*> open;
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it) open.push_back(&*it);
    while (!open.empty()) {
        const platform::XmlElement* element = open.back();
        open.pop_back();
        if (element->name != "trans") continue;
        strings.push_back(entryOf(element->attribute("name"), element->attribute("value")));
        for (auto it = element->children.rbegin(); it != element->children.rend(); ++it) open.push_back(&*it);
    }
    return true;
}

}  // namespace

void tss::readInText() {
    if (platform::FileType(kLanguageFile) != platform::FILETYPE_FILE) {
        platform::Notify("Could Not Find language.ini file!");
        bl::writelog("Could not find language.ini file to read text data from!");
        return;
    }
    auto reader = platform::XmlTextReader::fromFile(platform::ResolvePath(kLanguageFile));
    if (!reader) {
        // Keep what we have: the file may be half-way through being saved by an editor.
        bl::writelog("Could not read language.xml; the texts read before stay.");
        return;
    }

    std::list<std::shared_ptr<tSystemString>> strings;
    // Set at the root's start tag and cleared at its end tag, and only there: a document type declaration or
    // processing instruction at the top carries the root's name too. It starts afresh each read so that a
    // read cut short inside the root cannot leave the next one reading nothing.
    bool inside = false;
    bool rootSeen = false;
    int result;
    while ((result = reader->read()) == 1) {
        int depth = reader->depth();
        std::string name = reader->name();
        if (depth == 0 && name == "language" && (reader->isElement() || reader->isEndElement())) {
            inside = reader->isElement();
            rootSeen = true;
        } else if (depth == 1 && name == "trans" && inside) {
            // An end tag written apart carries no attributes of its own: it gives an empty entry.
            if (reader->isEndElement())
                strings.push_back(std::make_shared<tSystemString>());
            else
                strings.push_back(entryOf(reader->getAttribute("name"), reader->getAttribute("value")));
        }
    }
    if (result < 0) {
        // The streaming reader ends at the first fault, and loses what it had read ahead of it there: one bad byte
        // near the top would cost every text. The recovering parser reads on past the fault.
        const std::string fault = reader->error();
        reader.reset();
        if (!recoveredTexts(strings) && !rootSeen) {
            // An empty or truncated file (an editor in the middle of saving) would blank every text.
            bl::writelog("Could not read language.xml; the texts read before stay.");
            return;
        }
        bl::writelog("language.xml is not well formed (" + fault + "); the " + std::to_string(strings.size()) +
                     " texts that could still be read were kept.");
    }
    systemStrings = std::move(strings);
    loggedMissingIds.clear();
}

std::string tss::gettxt(const std::string& id) {
    // A picture-only button has no caption: the empty id is no text to look for.
    if (id.empty()) return "";
    for (const auto& entry : systemStrings)
        if (bl::sameIgnoringCase(entry->id, id)) return entry->text;
    if (loggedMissingIds.insert(upperCase(id)).second) bl::writelog("Could not find system string with ID: " + id);
    return "";
}

void tss::reset() {
    systemStrings.clear();
    loggedMissingIds.clear();
}
