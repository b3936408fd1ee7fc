#include "shell/tss.h"

#include "platform/files.h"
#include "platform/system.h"
#include "platform/xml.h"
#include "shell/bl.h"

std::list<std::shared_ptr<tSystemString>> tss::systemStrings;

namespace {

const char* const kLanguageFile = "language.xml";

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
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
            auto entry = std::make_shared<tSystemString>();
            if (!reader->isEndElement()) {
                entry->id = trimmed(reader->getAttribute("name"));
                entry->text = trimmed(reader->getAttribute("value"));
            }
            strings.push_back(entry);
        }
    }
    if (result < 0 && !rootSeen) {
        // An empty or truncated file (an editor in the middle of saving) would blank every text.
        bl::writelog("Could not read language.xml; the texts read before stay.");
        return;
    }
    if (result < 0)
        bl::writelog("language.xml is not well formed (" + reader->error() +
                     "); only the texts before the fault were read.");
    systemStrings = std::move(strings);
}

std::string tss::gettxt(const std::string& id) {
    // A picture-only button has no caption: the empty id is no text to look for.
    if (id.empty()) return "";
    for (const auto& entry : systemStrings)
        if (bl::sameIgnoringCase(entry->id, id)) return entry->text;
    bl::writelog("Could not find system string with ID: " + id);
    return "";
}

void tss::reset() {
    systemStrings.clear();
}
