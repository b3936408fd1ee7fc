// Paths, folders, user folders, streams and the atomic save.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "support/test_support.h"

using namespace platform;
using testsupport::EnvOverride;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Each test starts from the working folder as base and puts it back.
class FilesTest : public ::testing::Test {
protected:
    // The base folder belongs to the platform code and outlives the fixture. GoogleTest calls this
    // even when an ASSERT has left the test early, so a folder set in one test can't redirect the
    // relative paths of the next.
    void TearDown() override { SetBaseDir(""); }
    // GoogleTest builds a new fixture for each test, so each starts with its own folder. That is
    // why tests may compare the whole listing of `dir.path()`.
    TempDir dir;
};

// Collects what is left of the stream. Eof is asked before each read, so an empty file gives an
// empty list, and a line end at the very end of the file adds no empty last entry.
std::vector<std::string> ReadAllLines(const StreamRef& s) {
    std::vector<std::string> lines;
    while (!Eof(s)) lines.push_back(ReadLine(s));
    return lines;
}

}  // namespace

TEST_F(FilesTest, ResolvePathTurnsBackslashesAndJoinsTheBaseFolder) {
    writeFile(dir.file("imgs/a.png"), "x");
    // The trailing separator is dropped when the base is stored, so the joined paths below have a
    // single slash at the seam.
    SetBaseDir(dir.path() + "\\");
    EXPECT_EQ(BaseDir(), dir.path());
    EXPECT_EQ(ResolvePath("imgs\\a.png"), dir.path() + "/imgs/a.png");
    // The literal holds two backslashes in a row; a run of separators collapses to one slash.
    EXPECT_EQ(ResolvePath("imgs\\\\a.png"), dir.path() + "/imgs/a.png");
    // An absolute path ignores the base folder.
    EXPECT_EQ(ResolvePath(dir.file("imgs/a.png")), dir.path() + "/imgs/a.png");
}

TEST_F(FilesTest, ResolvePathMatchesEachPartIgnoringCase) {
    writeFile(dir.file("Levels/Area1/Level01.txt"), "x");
    // These two names differ only in case, so the test needs a case-sensitive file system; on any
    // other the second write would replace the first file.
    writeFile(dir.file("both/Name.txt"), "upper");
    writeFile(dir.file("both/name.txt"), "lower");
    SetBaseDir(dir.path());
    struct Case {
        const char* asked;
        const char* expected;
    } cases[] = {
        {"levels\\AREA1\\level01.TXT", "/Levels/Area1/Level01.txt"},
        {"Levels/Area1/Level01.txt", "/Levels/Area1/Level01.txt"},
        {"both/name.txt", "/both/name.txt"},  // the exact name wins
        {"both/Name.txt", "/both/Name.txt"},
        {"LEVELS/missing/Level01.txt", "/Levels/missing/Level01.txt"},  // the missing part stays as asked
        {"levels/newfile.txt", "/Levels/newfile.txt"},
    };
    // `expected` is relative to the temporary folder. Matching goes part by part: in
    // "LEVELS/missing/Level01.txt" the first part is found as "Levels", the second is not found,
    // and the rest is still appended to give a usable path.
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.asked), dir.path() + c.expected) << c.asked;
    // Loading applies the same base folder and case matching by itself, so callers need not
    // resolve the name first.
    EXPECT_EQ(*LoadText("LEVELS/area1/LEVEL01.txt"), "x");
}

TEST_F(FilesTest, FileTypeCreateDeleteAndRename) {
    writeFile(dir.file("file.txt"), "x");
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_EQ(FileType(dir.file("file.txt")), FILETYPE_FILE);
    EXPECT_EQ(FileType(dir.file("FILE.TXT")), FILETYPE_FILE);
    EXPECT_EQ(FileType(dir.file("folder")), FILETYPE_DIR);
    EXPECT_EQ(FileType(dir.file("folder/")), FILETYPE_DIR);
    EXPECT_EQ(FileType(dir.file("nothing")), FILETYPE_NONE);
    EXPECT_EQ(FileType(""), FILETYPE_NONE);

    EXPECT_TRUE(CreateDir(dir.file("new")));
    EXPECT_EQ(FileType(dir.file("new")), FILETYPE_DIR);
    EXPECT_TRUE(CreateDir(dir.file("new")));           // already there
    EXPECT_FALSE(CreateDir(dir.file("file.txt")));     // a file is in the way
    EXPECT_FALSE(CreateDir(dir.file("no/such/dir")));  // parents are not made

    writeFile(dir.file("other.txt"), "other");
    // The target already exists with the contents "x"; renaming replaces it instead of failing.
    EXPECT_TRUE(RenameFile(dir.file("other.txt"), dir.file("file.txt")));
    EXPECT_EQ(readFile(dir.file("file.txt")), "other");
    EXPECT_EQ(FileType(dir.file("other.txt")), FILETYPE_NONE);
    EXPECT_FALSE(RenameFile(dir.file("other.txt"), dir.file("x.txt")));

    EXPECT_TRUE(DeleteFile(dir.file("file.txt")));
    EXPECT_EQ(FileType(dir.file("file.txt")), FILETYPE_NONE);
    EXPECT_FALSE(DeleteFile(dir.file("file.txt")));
}

TEST_F(FilesTest, LoadDirIsSortedIgnoringCaseWithoutDotEntries) {
    for (const char* name : {"beta", "Alpha", "gamma", "alpha2", "Zed", "_under"}) writeFile(dir.file(name), "");
    std::filesystem::create_directory(dir.file("Delta"));
    // The place of "_under" shows which way case is folded: '_' is 0x5f, below 'a' (0x61) but
    // above 'Z' (0x5a), so it comes first only when names are compared in lower case. "Alpha"
    // precedes "alpha2" because a prefix sorts before the longer name.
    std::vector<std::string> expected = {"_under", "Alpha", "alpha2", "beta", "Delta", "gamma", "Zed"};
    EXPECT_EQ(LoadDir(dir.path()), expected);
    // A missing folder gives the same result as an empty one; a caller who must tell them apart
    // has to ask FileType.
    EXPECT_TRUE(LoadDir(dir.file("missing")).empty());
}

TEST_F(FilesTest, UserAppDirFollowsXdgDataHome) {
    EnvOverride home("HOME", dir.path() + "/home");
    {
        EnvOverride xdg("XDG_DATA_HOME", dir.path() + "/data/");
        // The trailing slash of the variable is dropped. The test creates none of these folders,
        // so the answer doesn't depend on their existing.
        EXPECT_EQ(GetUserAppDir(), dir.path() + "/data");
    }
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(GetUserAppDir(), dir.path() + "/home/.local/share");
}

// A relative HOME or XDG_DATA_HOME names no folder: each is passed over as if it were not set, down to the
// account's own home folder.
TEST_F(FilesTest, ARelativeHomeOrDataHomeIsPassedOver) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    // Copied at once, because getpwuid returns static storage that a later account lookup may
    // overwrite.
    const std::string accountHome = account->pw_dir;
    EnvOverride xdg("XDG_DATA_HOME", "share");
    {
        EnvOverride home("HOME", dir.path() + "/home");
        EXPECT_EQ(GetUserAppDir(), dir.path() + "/home/.local/share");
    }
    EnvOverride home("HOME", "home");
    EXPECT_EQ(GetUserAppDir(), accountHome + "/.local/share");
    // Searching backwards from position 0 can match only there, so this tests that the path starts
    // with a slash. The rest depends on the account running the test.
    EXPECT_EQ(GetUserDocumentsDir().rfind('/', 0), 0u) << GetUserDocumentsDir();
}

TEST_F(FilesTest, UserDocumentsDirFallsBackInOrder) {
    std::string home = dir.path() + "/home";
    std::filesystem::create_directories(home);
    EnvOverride homeVar("HOME", home);
    // Cleared along with the next variable so that the settings of the machine don't decide the
    // result. The configuration is then looked for in `.config` under the home folder.
    EnvOverride config("XDG_CONFIG_HOME", std::nullopt);
    EnvOverride docs("XDG_DOCUMENTS_DIR", std::nullopt);

    EXPECT_EQ(GetUserDocumentsDir(), home);  // nothing else exists
    std::filesystem::create_directories(home + "/Documents");
    EXPECT_EQ(GetUserDocumentsDir(), home + "/Documents");

    // Each step adds a source that outranks those before it, while the earlier ones stay in place.
    // Here "$HOME" is expanded, the final slash is dropped, and the folder is returned although
    // the test never creates it.
    writeFile(home + "/.config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n");
    EXPECT_EQ(GetUserDocumentsDir(), home + "/Dokumente");

    EnvOverride docsSet("XDG_DOCUMENTS_DIR", "/srv/docs");
    EXPECT_EQ(GetUserDocumentsDir(), "/srv/docs");
}

TEST_F(FilesTest, ReadLineSplitsEachLineOnceWhateverTheLineEnds) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
        {"lf", "one\ntwo\n", {"one", "two"}},
        {"no final line end", "one\r\ntwo", {"one", "two"}},
        {"empty lines kept", "one\r\n\r\nthree\r\n", {"one", "", "three"}},
        {"only one carriage return dropped", "a\r\r\nb\rc\n", {"a\r", "b\rc"}},
        {"empty file", "", {}},
    };
    // Lines split at "\n" only, and then at most one "\r" before it goes: "a\r\r\n" leaves "a\r",
    // and the "\r" inside "b\rc" is kept.
    for (const Case& c : cases) {
        writeFile(dir.file("t.txt"), c.text);
        StreamRef s = ReadFile(dir.file("t.txt"));
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(ReadAllLines(s), c.lines) << c.name;
        // Reaching the end by reading lines is not a failure, unlike the short read of an integer.
        EXPECT_FALSE(s->failed()) << c.name;
        CloseStream(s);
    }
}

TEST_F(FilesTest, ReadIntIsLittleEndianAndAShortReadFails) {
    // Ten bytes: two whole integers and two bytes over. fe ff ff ff is 0xfffffffe, which is -2 as
    // a signed value.
    writeFile(dir.file("ints.bin"), std::string("\x01\x02\x03\x04\xfe\xff\xff\xff\x07\x08", 10));
    StreamRef s = ReadFile(dir.file("ints.bin"));
    ASSERT_TRUE(s);
    EXPECT_EQ(ReadInt(s), 0x04030201);
    EXPECT_EQ(ReadInt(s), -2);
    EXPECT_FALSE(s->failed());
    // Only 07 08 remain, and the result is 0 rather than a partial value. Since a stored zero
    // reads the same, only failed() tells them apart. The leftover bytes are used up, so Eof holds
    // afterwards.
    EXPECT_EQ(ReadInt(s), 0);
    EXPECT_TRUE(s->failed());
    EXPECT_TRUE(Eof(s));
}

TEST_F(FilesTest, WriteAndAppendStreams) {
    StreamRef w = WriteStream(dir.file("out.txt"));
    ASSERT_TRUE(w);
    WriteLine(w, "first");
    WriteLine(w, "");
    CloseStream(w);
    EXPECT_EQ(readFile(dir.file("out.txt")), "first\r\n\r\n");

    StreamRef a = AppendStream(dir.file("out.txt"));
    ASSERT_TRUE(a);
    WriteLine(a, "more");
    a.reset();  // closing happens when the last reference goes too
    EXPECT_EQ(readFile(dir.file("out.txt")), "first\r\n\r\nmore\r\n");

    // Opening for writing empties an existing file even if nothing is written.
    w = WriteStream(dir.file("out.txt"));
    CloseStream(w);
    EXPECT_EQ(readFile(dir.file("out.txt")), "");
    EXPECT_FALSE(WriteStream(dir.file("no/such/folder/out.txt")));
}

TEST_F(FilesTest, MissingFilesGiveNoStreamAndNullStreamsAreHarmless) {
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(ReadFile(dir.file("missing.txt")));
    EXPECT_FALSE(OpenStream(dir.file("folder")));
    EXPECT_FALSE(LoadText(dir.file("missing.txt")));
    EXPECT_FALSE(LoadBytes("incbin::not registered"));
    // A null stream reports its end at once, so a loop that runs until Eof stops without reading.
    StreamRef none;
    EXPECT_TRUE(Eof(none));
    EXPECT_EQ(ReadLine(none), "");
    EXPECT_EQ(ReadInt(none), 0);
    WriteLine(none, "x");
    CloseStream(none);
}

TEST_F(FilesTest, EmbeddedFilesAreFoundIgnoringCaseAndSeparator) {
    // Static, so the bytes stay valid for as long as the registration might refer to them, beyond
    // the end of this test.
    static const uint8_t data[] = {'l', 'i', 'n', 'e', '\r', '\n', 1, 0, 0, 0};
    RegisterIncbin("imgs/NoImage.png", data, sizeof data);
    StreamRef s = ReadFile("incbin::IMGS\\noimage.PNG");
    ASSERT_TRUE(s);
    // Reading a line consumes its "\r\n" as well, six bytes in all, so the integer starts exactly
    // at the byte 1 and text and binary reads can be mixed.
    EXPECT_EQ(ReadLine(s), "line");
    EXPECT_EQ(ReadInt(s), 1);
    EXPECT_TRUE(Eof(s));
    EXPECT_EQ(s->write("x", 1), 0u);  // read only
    EXPECT_EQ(LoadBytes("incbin::imgs/noimage.png")->size(), sizeof data);
}

TEST_F(FilesTest, SaveTextAtomicallyReplacesTheFileWhole) {
    std::string path = dir.file("profile.xml");
    writeFile(path, "old contents");
    ASSERT_TRUE(SaveTextAtomically(path, "new contents"));
    EXPECT_EQ(readFile(path), "new contents");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may write, everyone
    // may read.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // The listing would also show a temporary file left beside the target.
    EXPECT_EQ(LoadDir(dir.path()), std::vector<std::string>{"profile.xml"});
}

TEST_F(FilesTest, SaveTextAtomicallyFailureKeepsTheOldFileAndLeavesNoTemporary) {
    // A folder in the way cannot be replaced by a file: the rename fails after the temporary is written.
    std::filesystem::create_directories(dir.file("taken/inner"));
    EXPECT_FALSE(SaveTextAtomically(dir.file("taken"), "contents"));
    EXPECT_EQ(FileType(dir.file("taken/inner")), FILETYPE_DIR);
    EXPECT_EQ(LoadDir(dir.path()), std::vector<std::string>{"taken"});

    // Missing parent folders are not created; the save reports failure.
    EXPECT_FALSE(SaveTextAtomically(dir.file("missing/folder/file.txt"), "contents"));
}
