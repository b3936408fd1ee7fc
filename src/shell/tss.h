// The localized text table: every caption, label and line the player reads is looked up here by
// its bracketed ID ("[ss_loading]"). It is read from "language.xml" at start and again on F12.
#pragma once

#include <list>
#include <memory>
#include <string>

// One text of the table.
class tSystemString {
public:
    std::string id;
    std::string text;
};

struct tss {
    // The texts in file order; the first of two equal IDs wins every look-up.
    static std::list<std::shared_ptr<tSystemString>> systemStrings;

    // Reads (or re-reads) "language.xml". When the file is missing or cannot be opened the texts
    // read before stay; a file that is not well formed gives every text that can still be read in it.
    static void readInText();
    // The text of `id` (brackets included), ignoring letter case; empty when there is none, which is logged
    // once per ID for each reading of the table.
    static std::string gettxt(const std::string& id);

    // Back to the empty table of a fresh start.
    static void reset();
};
