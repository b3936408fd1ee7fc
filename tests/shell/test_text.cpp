// The localized text table: reading "language.xml", look-ups by ID, and re-reading it on F12.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tss.h"
#include "support/scratch_data.h"

using testsupport::countOf;
using testsupport::writeFile;

namespace {

class TextTableTest : public testsupport::ScratchDataTest {
protected:
    void writeLanguage(const std::string& body) { writeFile(dir.file("language.xml"), body); }
    void writeTexts(const std::string& entries) {
        writeLanguage("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language>\n" + entries + "</language>\n");
    }
};

}  // namespace

TEST_F(TextTableTest, LooksUpIdsIgnoringCaseAndTakesTheFirstOfTwo) {
    writeTexts(
        "  <trans name=\"[ss_loading]\" value=\"Loading\"/>\n"
        "  <trans name=\"  [Padded] \" value=\"   the ends go   \"/>\n"
        "  <trans name=\"[Twice]\" value=\"first\"/>\n"
        "  <trans name=\"[twice]\" value=\"second\"/>\n"
        "  <trans name=\"[Lines]\" value=\"one|two\"/>\n");
    tss::readInText();

    struct Case {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"[ss_loading]", "Loading"}, {"[SS_LOADING]", "Loading"}, {"[padded]", "the ends go"},
        {"[TWICE]", "first"},        {"[Lines]", "one|two"},
    };
    for (const auto& c : cases) EXPECT_EQ(tss::gettxt(c.id), c.text) << c.id;
    // The brackets are part of the ID.
    EXPECT_EQ(tss::gettxt("ss_loading"), "");
}

TEST_F(TextTableTest, ReadsOnlyTransElementsDirectlyInsideTheRoot) {
    writeTexts(
        "  <trans name=\"[Top]\" value=\"kept\"/>\n"
        "  <group><trans name=\"[Deep]\" value=\"too deep\"/></group>\n"
        "  <other name=\"[Other]\" value=\"not a text\"/>\n"
        "  <!-- <trans name=\"[Comment]\" value=\"x\"/> -->\n");
    tss::readInText();
    EXPECT_EQ(tss::gettxt("[Top]"), "kept");
    EXPECT_EQ(tss::gettxt("[Deep]"), "");
    EXPECT_EQ(tss::gettxt("[Other]"), "");
    EXPECT_EQ(tss::gettxt("[Comment]"), "");
    EXPECT_EQ(tss::systemStrings.size(), 1u);
}

// What may stand before the root in a well-formed file, some of it named like the root, hides no text.
TEST_F(TextTableTest, WhatStandsBeforeTheRootHidesNoText) {
    const char* const kBeforeTheRoot[] = {
        "<!DOCTYPE language>\n",
        "<!DOCTYPE language [<!ELEMENT language ANY>]>\n",
        "<?language a processing instruction?>\n",
        "<!-- language -->\n",
    };
    for (const char* before : kBeforeTheRoot) {
        writeLanguage(std::string("<?xml version=\"1.0\"?>\n") + before +
                      "<language>\n  <trans name=\"[Title]\" value=\"Shown\"/>\n</language>\n");
        tss::readInText();
        EXPECT_EQ(tss::gettxt("[Title]"), "Shown") << before;
        EXPECT_EQ(tss::systemStrings.size(), 1u) << before;
    }
    EXPECT_EQ(countOf(log(), "Could not"), 0);
}

TEST_F(TextTableTest, AnEndTagWrittenApartAddsAnEmptyEntry) {
    writeTexts("  <trans name=\"[Open]\" value=\"text\"></trans>\n");
    tss::readInText();
    ASSERT_EQ(tss::systemStrings.size(), 2u);
    EXPECT_EQ(tss::systemStrings.front()->text, "text");
    EXPECT_EQ(tss::systemStrings.back()->id, "");
    EXPECT_EQ(tss::systemStrings.back()->text, "");
}

// A screen asks for its texts every frame: a missing one is logged once for each reading of the table.
TEST_F(TextTableTest, AMissingIdGivesAnEmptyTextAndOneLogLinePerReading) {
    writeTexts("  <trans name=\"[Here]\" value=\"yes\"/>\n");
    tss::readInText();
    for (int frame = 0; frame < 300; ++frame) {
        EXPECT_EQ(tss::gettxt("[Nowhere]"), "");
        EXPECT_EQ(tss::gettxt(frame % 2 ? "[NOWHERE]" : "[nowhere]"), "");
        EXPECT_EQ(tss::gettxt("[Elsewhere]"), "");
    }
    EXPECT_EQ(countOf(log(), "Could not find system string with ID: "), 2);
    EXPECT_EQ(countOf(log(), "Could not find system string with ID: [Nowhere]\r\n"), 1);
    EXPECT_EQ(countOf(log(), "Could not find system string with ID: [Elsewhere]\r\n"), 1);
    // Read again (F12), the table names what it still lacks once more.
    tss::readInText();
    for (int frame = 0; frame < 300; ++frame) EXPECT_EQ(tss::gettxt("[Nowhere]"), "");
    EXPECT_EQ(countOf(log(), "Could not find system string with ID: [Nowhere]\r\n"), 2);
    EXPECT_EQ(tss::gettxt("[here]"), "yes");
}

TEST_F(TextTableTest, ARereadReplacesTheTexts) {
    writeTexts("  <trans name=\"[Title]\" value=\"Old\"/>\n  <trans name=\"[Gone]\" value=\"soon\"/>\n");
    tss::readInText();
    EXPECT_EQ(tss::gettxt("[Title]"), "Old");

    writeTexts("  <trans name=\"[Title]\" value=\"New\"/>\n");
    tss::readInText();
    EXPECT_EQ(tss::gettxt("[Title]"), "New");
    EXPECT_EQ(tss::gettxt("[Gone]"), "");
}

TEST_F(TextTableTest, AFailedRereadKeepsTheTextsReadBefore) {
    writeTexts("  <trans name=\"[Title]\" value=\"Kept\"/>\n");
    tss::readInText();

    struct Case {
        const char* what;
        const char* contents;  // nullptr: no file at all
        const char* logLine;
    };
    const Case cases[] = {
        {"missing file", nullptr, "Could not find language.ini file to read text data from!"},
        {"empty file", "", "Could not read language.xml; the texts read before stay."},
        {"cut off before the root", "<?xml version=\"1.0\"?>\n<lang", "Could not read language.xml"},
    };
    for (const auto& c : cases) {
        platform::DeleteFile(dir.file("language.xml"));
        if (c.contents) writeLanguage(c.contents);
        tss::readInText();
        EXPECT_EQ(tss::gettxt("[Title]"), "Kept") << c.what;
        EXPECT_NE(log().find(c.logLine), std::string::npos) << c.what;
    }
}

// One fault in the file costs no more than the entry it stands in: the texts before it and after it are read, as
// libxml2's recovering parser makes them out.
TEST_F(TextTableTest, MalformedXmlKeepsEveryTextThatCanStillBeRead) {
    std::string many;
    for (int i = 0; i < 100; i++)
        many += "  <trans name=\"[t" + std::to_string(i) + "]\" value=\"text " + std::to_string(i) + "\"/>\n";
    struct Case {
        const char* what;
        std::string faulty;  // the entry that spoils the file, between the first text and the hundred after it
        const char* id;      // its ID, or nullptr where nothing of it can be read
        const char* text;    // what is read of it
        bool after = true;   // whether the texts after it are read
    };
    const Case cases[] = {
        {"a byte that is not UTF-8", "  <trans name=\"[Bad]\" value=\"caf\xe9 noir\"/>\n", "[Bad]",
         "caf\xe9 noir"},
        {"a value without its closing quote", "  <trans name=\"[Bad]\" value=\"unclosed/>\n", "[Bad]",
         "unclosed/>"},
        {"an ampersand that starts no entity", "  <trans name=\"[Bad]\" value=\"salt & pepper\"/>\n", "[Bad]",
         "salt  pepper"},
        {"a < in a value", "  <trans name=\"[Bad]\" value=\"1 < 2\"/>\n", "[Bad]", "1"},
        {"an attribute written twice", "  <trans name=\"[Bad]\" value=\"first\" value=\"second\"/>\n", "[Bad]",
         "first"},
        {"a start tag left open", "  <trans name=\"[Bad]\" value=\"open\">\n", "[Bad]", "open"},
        // The parser takes it for the root's end, and what follows for text after the document.
        {"an end tag of no element", "  </group>\n", nullptr, nullptr, false},
        {"a tag cut off", "  <trans name=\"[Bad]\"\n", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bl::closeLog();
        platform::DeleteFile(g.settingsFolder + "Log.txt");
        writeTexts("  <trans name=\"[Old]\" value=\"from before\"/>\n");
        tss::readInText();
        writeLanguage(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language>\n  <trans name=\"[First]\" value=\"one\"/>\n" +
            c.faulty + many + "</language>\n");
        tss::readInText();
        EXPECT_EQ(tss::gettxt("[First]"), "one");
        for (int i = 0; c.after && i < 100; i++)
            EXPECT_EQ(tss::gettxt("[t" + std::to_string(i) + "]"), "text " + std::to_string(i));
        if (c.id) {
            EXPECT_EQ(tss::gettxt(c.id), c.text);
        }
        EXPECT_EQ(tss::gettxt("[Old]"), "");
        // One line names the fault and what was kept.
        EXPECT_EQ(countOf(log(), "language.xml is not well formed (line "), 1) << log();
        EXPECT_EQ(countOf(log(), "texts that could still be read were kept.\r\n"), 1) << log();
        EXPECT_EQ(countOf(log(), "\r\n"), 2) << log();  // that line and the missing [Old]
    }
}

TEST_F(TextTableTest, AReadCutShortInsideTheRootDoesNotSpoilTheNext) {
    // The root is opened but never closed, so the reading ends inside it.
    writeLanguage("<language>\n  <trans name=\"[Early]\" value=\"first\"/>\n");
    tss::readInText();

    writeTexts("  <trans name=\"[Later]\" value=\"second\"/>\n");
    tss::readInText();
    EXPECT_EQ(tss::gettxt("[Later]"), "second");
}

TEST_F(TextTableTest, TheShippedTableHasTheLoadingScreenTexts) {
    std::string shipped = testsupport::dataDir() + "/language.xml";
    if (platform::FileType(shipped) != platform::FILETYPE_FILE) GTEST_SKIP() << "no built data set";
    platform::SetBaseDir(testsupport::dataDir());
    tss::readInText();
    for (const char* id : {"[ss_loading]", "[ss_loadingImages]", "[ss_loadingSound]", "[Level_Menu_Title]"})
        EXPECT_NE(tss::gettxt(id), "") << id;
    // Written self-closing throughout: no empty entries from separate end tags.
    for (const auto& entry : tss::systemStrings) EXPECT_NE(entry->id, "");
    EXPECT_EQ(log().find("not well formed"), std::string::npos);
}
