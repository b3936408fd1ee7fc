// The streaming XML reader and the document writer.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/xml.h"
#include "support/test_support.h"

using namespace platform;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Element nodes as "name@depth" with "/" before end tags; text and white space are left out.
std::vector<std::string> ElementNodes(XmlTextReader& reader, int* lastResult = nullptr) {
    std::vector<std::string> nodes;
    int rc;
    // A result of 1 means a node was read. The loop stops at 0 for the end of the document or at
    // -1 for a failure, and lastResult lets the caller tell which.
    while ((rc = reader.read()) == 1) {
        std::string name = reader.name();
        if (name.empty() || name[0] == '#') continue;
        nodes.push_back((reader.isEndElement() ? "/" : "") + name + "@" + std::to_string(reader.depth()));
    }
    if (lastResult) *lastResult = rc;
    return nodes;
}

}  // namespace

TEST(XmlReaderTest, ReadsElementsDepthsAndAttributes) {
    TempDir dir;
    writeFile(dir.file("language.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<language name=\"English\">\n"
              "  <trans id=\"menu_play\" text=\"Play &amp; win &lt;now&gt;\"></trans>\n"
              "  <trans id=\"umlaut\" text=\"Zo\xc3\xab\"/>\n"
              "  <group><item/></group>\n"
              "</language>\n");
    // The file was written as language.xml, so the reader has to find it whatever the case of the
    // name.
    auto reader = XmlTextReader::fromFile(dir.file("LANGUAGE.xml"));
    ASSERT_TRUE(reader);

    std::vector<std::string> texts;
    std::vector<std::string> nodes;
    int rc;
    while ((rc = reader->read()) == 1) {
        std::string name = reader->name();
        // An end node carries the same name as its start, so without this check the first trans
        // would be counted twice.
        if (name == "trans" && !reader->isEndElement()) {
            texts.push_back(reader->getAttribute("text"));
            // An attribute that is not there reads as an empty string, the same as one with an
            // empty value.
            EXPECT_EQ(reader->getAttribute("missing"), "");
        }
        if (name == "language" && !reader->isEndElement()) {
            EXPECT_EQ(reader->getAttribute("name"), "English");
        }
        if (name[0] != '#')
            nodes.push_back((reader->isEndElement() ? "/" : "") + name + "@" + std::to_string(reader->depth()));
    }
    // The walk must end at 0, the proper end of the document; a parse failure would leave -1 here.
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(reader->error(), "");
    // An element with its own end tag gives a start and an end node; an empty one gives one node.
    std::vector<std::string> expected = {"language@0", "trans@1", "/trans@1", "trans@1",
                                         "group@1",    "item@2",  "/group@1", "/language@0"};
    EXPECT_EQ(nodes, expected);
    EXPECT_EQ(texts, (std::vector<std::string>{"Play & win <now>", "Zo\xc3\xab"}));
}

TEST(XmlReaderTest, MalformedAndMissingFilesEndWithoutACrash) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"unclosed", "<language><trans id=\"a\"></language>"},
        {"garbage", "this is not xml at all <<<"},
        {"truncated", "<language><trans id=\"a"},
        {"empty", ""},
        {"undefined entity", "<language><trans text=\"&nothing;\"/></language>"},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("bad.xml"), c.text);
        auto reader = XmlTextReader::fromFile(dir.file("bad.xml"));
        // Opening succeeds even for an empty file, since the contents are judged only by read().
        ASSERT_TRUE(reader) << c.name;
        int rc = 0;
        // The nodes are dropped: a broken file may yield some good ones before the fault is
        // reached, and only the last result counts.
        ElementNodes(*reader, &rc);
        EXPECT_EQ(rc, -1) << c.name;
        EXPECT_NE(reader->error(), "") << c.name;
        EXPECT_EQ(reader->read(), -1) << c.name;  // stays failed
    }
    // Unlike broken contents, a missing file or a directory is turned down on opening, and there
    // is no reader at all.
    EXPECT_FALSE(XmlTextReader::fromFile(dir.file("missing.xml")));
    EXPECT_FALSE(XmlTextReader::fromFile(dir.path()));
}

TEST(XmlReaderTest, ExternalEntitiesAreNotFetched) {
    TempDir dir;
    writeFile(dir.file("secret.txt"), "secret");
    // The entity x points by its full path to the text file beside it, and the trans element
    // refers to it as &x;.
    writeFile(dir.file("evil.xml"), "<?xml version=\"1.0\"?>\n<!DOCTYPE l [<!ENTITY x SYSTEM \"" +
                                        dir.file("secret.txt") + "\">]>\n<l><trans>&x;</trans></l>\n");
    auto reader = XmlTextReader::fromFile(dir.file("evil.xml"));
    ASSERT_TRUE(reader);
    bool sawSecret = false;
    while (reader->read() == 1) {
        if (reader->name() == "secret") sawSecret = true;
    }
    EXPECT_FALSE(sawSecret);
}

TEST(XmlWriterTest, WhatIsWrittenReadsBack) {
    TempDir dir;
    {
        // The block ends the document's life before the file is read back, so the checks below
        // rest on the file alone.
        XmlDoc doc;
        XmlNode root = doc.setRootElement("profiles");
        ASSERT_TRUE(root.valid());
        root.addAttribute("last", "2");
        XmlNode first = root.addChild("profile");
        // Ampersands, angle brackets and quotes have a meaning of their own in XML, so the writer
        // must escape them for the name to come back unchanged.
        first.addAttribute("name", "A & <B> \"C\"");
        first.addAttribute("level", "12");
        XmlNode second = root.addChild("profile");
        // The lone byte EB is not valid UTF-8. It has to be written as the two bytes C3 AB, which
        // is how the name is expected back below.
        second.addAttribute("name", "Zo\xeb");  // Latin-1 from an old profile
        second.addChild("note", "fish & chips");
        EXPECT_TRUE(doc.saveFile(dir.file("profiles.xml")));
        // Saving does not create the missing folder; it reports failure.
        EXPECT_FALSE(doc.saveFile(dir.file("missing/profiles.xml")));
    }
    std::string text = readFile(dir.file("profiles.xml"));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << text;
    // Nothing but the saved file may be left in the folder, neither a part-written file nor
    // anything from the failed save.
    EXPECT_EQ(LoadDir(dir.path()), std::vector<std::string>{"profiles.xml"});

    auto reader = XmlTextReader::fromFile(dir.file("profiles.xml"));
    ASSERT_TRUE(reader);
    std::vector<std::string> names;
    while (reader->read() == 1) {
        // The second profile has a child and so an end node of its own, which would otherwise add
        // another name to the list.
        if (reader->isEndElement()) continue;
        if (reader->name() == "profiles") {
            EXPECT_EQ(reader->getAttribute("last"), "2");
        }
        if (reader->name() == "profile") {
            names.push_back(reader->getAttribute("name"));
            EXPECT_EQ(reader->depth(), 1);
        }
    }
    EXPECT_EQ(reader->error(), "");
    EXPECT_EQ(names, (std::vector<std::string>{"A & <B> \"C\"", "Zo\xc3\xab"}));
}

TEST(XmlWriterTest, AnEmptyNameMakesNoNodeAndAnInvalidNodeIgnoresCalls) {
    XmlDoc doc;
    EXPECT_FALSE(doc.setRootElement("").valid());
    // The root is valid this time, so the empty child name alone makes the node invalid.
    XmlNode none = doc.setRootElement("r").addChild("");
    EXPECT_FALSE(none.valid());
    // Calls on an invalid node must do nothing, and a child asked of it is invalid too, so callers
    // can chain without checking each step.
    none.addAttribute("a", "b");
    EXPECT_FALSE(none.addChild("x").valid());
}

TEST(XmlWriterTest, ControlCharactersInPlayersTextAreDroppedSoTheFileReadsBack) {
    TempDir dir;
    {
        XmlDoc doc;
        XmlNode root = doc.setRootElement("profiles");
        // XML 1.0 allows no character below 0x20 except tab, line feed and carriage return, so 01
        // and 1B must go, while the tab and 7F may stay. The letter after 01 is not a hex digit;
        // one that was would be read as part of the escape.
        root.addChild("profile").addAttribute("name", "Ne\x01l\x1b\tB\x7f");
        root.addChild("note", "a\x02z");
        ASSERT_TRUE(doc.saveFile(dir.file("profiles.xml")));
    }
    auto reader = XmlTextReader::fromFile(dir.file("profiles.xml"));
    ASSERT_TRUE(reader);
    std::string name;
    int rc;
    while ((rc = reader->read()) == 1)
        if (reader->name() == "profile") name = reader->getAttribute("name");
    // Checked before the name, because a control character left in the file would stop the reader
    // with -1.
    EXPECT_EQ(rc, 0) << reader->error();
    // A parser turns a raw tab in an attribute into a space, so the tab comes back only if it was
    // written as a character reference.
    EXPECT_EQ(name, "Nel\tB\x7f");
}
