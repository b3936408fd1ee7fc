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

TEST_F(TextTableTest, AMissingIdGivesAnEmptyTextAndALogLineEachTime) {
    writeTexts("  <trans name=\"[Here]\" value=\"yes\"/>\n");
    tss::readInText();
    EXPECT_EQ(tss::gettxt("[Nowhere]"), "");
    EXPECT_EQ(tss::gettxt("[Nowhere]"), "");
    EXPECT_EQ(countOf(log(), "Could not find system string with ID: [Nowhere]"), 2);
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

TEST_F(TextTableTest, MalformedXmlKeepsTheTextsBeforeTheFault) {
    std::string entries;
    for (int i = 0; i < 100; i++)
        entries += "  <trans name=\"[t" + std::to_string(i) + "]\" value=\"text " + std::to_string(i) + "\"/>\n";
    writeLanguage(
        "<language>\n" + entries +
        "  <trans name=\"[Broken]\" value=\"unclosed/>\n  <trans name=\"[After]\" value=\"x\"/>\n</language>\n");
    tss::readInText();
    EXPECT_EQ(tss::gettxt("[t0]"), "text 0");
    EXPECT_EQ(tss::gettxt("[After]"), "");
    EXPECT_NE(log().find("language.xml is not well formed"), std::string::npos);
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
