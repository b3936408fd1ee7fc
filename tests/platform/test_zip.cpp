// Reading entries of password-protected and plain zip archives made with Info-ZIP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"
#include "support/test_support.h"

using namespace platform;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

const std::string kBigText = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i % 7) + " of a table\r\n";
    return text;
}();
const std::string kRawBytes = std::string("raw\0\x01\xff bytes", 12);

// Archives built once for the whole suite: iData.dat (encrypted, one deflated and one stored entry)
// and plain.zip (no password).
class ZipTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        writeFile(dir->file("src/imgs/Big.txt"), kBigText);
        writeFile(dir->file("src/imgs/sub/Raw.bin"), kRawBytes);
        std::string cd = "cd '" + dir->path() + "/src' && ";
        // -n .bin stores that file; the text is deflated.
        ASSERT_EQ(std::system((cd + "zip -q -r -P 'pa ss' -n .bin ../iData.dat imgs").c_str()), 0);
        ASSERT_EQ(std::system((cd + "zip -q -r ../plain.zip imgs").c_str()), 0);
        ASSERT_EQ(std::system((cd + "zip -q -r -0 -P 'pa ss' ../stored.zip imgs").c_str()), 0);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override { ClearZipStreamPasswords(); }
    void TearDown() override { ClearZipStreamPasswords(); }

    static std::string url(const std::string& archive, const std::string& entry) {
        return "zip::" + dir->file(archive) + "//" + entry;
    }
    static TempDir* dir;
};
TempDir* ZipTest::dir = nullptr;

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A plain archive of stored entries, written byte by byte so that names no packer takes can be tried.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string local, central;
    for (const auto& [name, data] : entries) {
        std::string common;
        PutLe(common, 0, 2);  // flags
        PutLe(common, 0, 2);  // stored
        PutLe(common, 0, 4);  // time and date
        PutLe(common, Crc32(data), 4);
        PutLe(common, uint32_t(data.size()), 4);
        PutLe(common, uint32_t(data.size()), 4);
        PutLe(common, uint32_t(name.size()), 2);
        PutLe(common, 0, 2);  // extra field
        uint32_t offset = uint32_t(local.size());
        local += "PK\x03\x04";
        PutLe(local, 10, 2);
        local += common + name + data;
        central += "PK\x01\x02";
        PutLe(central, 20, 2);
        PutLe(central, 10, 2);
        central += common;
        PutLe(central, 0, 2);  // comment
        PutLe(central, 0, 2);  // disk
        PutLe(central, 0, 2);  // internal attributes
        PutLe(central, 0, 4);  // external attributes
        PutLe(central, offset, 4);
        central += name;
    }
    std::string end = "PK\x05\x06";
    PutLe(end, 0, 4);
    PutLe(end, uint32_t(entries.size()), 2);
    PutLe(end, uint32_t(entries.size()), 2);
    PutLe(end, uint32_t(central.size()), 4);
    PutLe(end, uint32_t(local.size()), 4);
    PutLe(end, 0, 2);
    return local + central + end;
}

// How the packer is asked to pack an archive of a test.
struct PackedAs {
    const char* name;
    const char* zipOptions;
    const char* password;  // nullptr: a plain archive
};

}  // namespace

TEST_F(ZipTest, TheRightPasswordOpensStoredAndDeflatedEntries) {
    SetZipStreamPassword("IDATA.dat", "pa ss");  // the archive's file name, in any letter case
    SetZipStreamPassword("stored.zip", "pa ss");
    struct Case {
        std::string url;
        std::string expected;
    } cases[] = {
        {url("iData.dat", "imgs/Big.txt"), kBigText},
        {url("iData.dat", "imgs/sub/Raw.bin"), kRawBytes},
        {url("iData.dat", "IMGS\\SUB\\raw.BIN"), kRawBytes},
        {url("idata.DAT", "imgs/big.txt"), kBigText},  // the archive's own name in another case too
        {url("stored.zip", "imgs/Big.txt"), kBigText},
        {url("plain.zip", "imgs/Big.txt"), kBigText},  // no password needed
        {url("plain.zip", "imgs/sub/raw.bin"), kRawBytes},
    };
    for (const Case& c : cases) {
        std::optional<std::string> text = LoadText(c.url);
        ASSERT_TRUE(text) << c.url;
        EXPECT_EQ(*text, c.expected) << c.url;
    }
}

TEST_F(ZipTest, EntriesReadAsStreams) {
    SetZipStreamPassword("iData.dat", "pa ss");
    StreamRef s = ReadFile(url("iData.dat", "imgs/Big.txt"));
    ASSERT_TRUE(s);
    int lines = 0;
    while (!Eof(s)) {
        EXPECT_EQ(ReadLine(s).rfind("line ", 0), 0u);
        ++lines;
    }
    EXPECT_EQ(lines, 300);
}

TEST_F(ZipTest, AWrongOrMissingPasswordOpensNothing) {
    EXPECT_FALSE(ReadFile(url("iData.dat", "imgs/Big.txt")));  // none set
    SetZipStreamPassword("plain.zip", "pa ss");                // set for another archive
    EXPECT_FALSE(ReadFile(url("iData.dat", "imgs/Big.txt")));
    for (const char* wrong : {"pa sS", "", "pa ss ", "x"}) {
        SetZipStreamPassword("iData.dat", wrong);
        EXPECT_FALSE(ReadFile(url("iData.dat", "imgs/Big.txt"))) << wrong;
        EXPECT_FALSE(ReadFile(url("iData.dat", "imgs/sub/Raw.bin"))) << wrong;
    }
    SetZipStreamPassword("iData.dat", "pa ss");
    EXPECT_TRUE(ReadFile(url("iData.dat", "imgs/Big.txt")));
    ClearZipStreamPasswords();
    EXPECT_FALSE(ReadFile(url("iData.dat", "imgs/Big.txt")));
}

TEST_F(ZipTest, MissingEntriesArchivesAndMalformedUrlsOpenNothing) {
    SetZipStreamPassword("iData.dat", "pa ss");
    for (const std::string& bad :
         {url("iData.dat", "imgs/none.txt"), url("missing.dat", "imgs/Big.txt"),
          "zip::" + dir->file("iData.dat") + "/imgs/Big.txt", std::string("zip::"), url("iData.dat", "")}) {
        EXPECT_FALSE(ReadFile(bad)) << bad;
    }
}

TEST_F(ZipTest, CorruptArchivesOpenNothing) {
    TempDir bad;
    std::string whole = testsupport::readFile(dir->file("plain.zip"));
    writeFile(bad.file("garbage.zip"), "PK\x03\x04 this is not an archive at all");
    writeFile(bad.file("truncated.zip"), whole.substr(0, whole.size() / 2));
    writeFile(bad.file("empty.zip"), "");
    // One byte changed inside the deflated data: the CRC check must catch it.
    std::string flipped = whole;
    size_t header = flipped.find("imgs/Big.txt") - 30;  // the local header comes first
    auto u16 = [&](size_t at) { return uint8_t(flipped[at]) | uint8_t(flipped[at + 1]) << 8; };
    size_t at = header + 30 + u16(header + 26) + u16(header + 28) + 10;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x55);
    writeFile(bad.file("flipped.zip"), flipped);
    for (const char* name : {"garbage.zip", "truncated.zip", "empty.zip", "flipped.zip"}) {
        std::optional<std::string> text = LoadText("zip::" + bad.file(name) + "//imgs/Big.txt");
        EXPECT_FALSE(text && *text == kBigText) << name;
    }
}

TEST_F(ZipTest, AnArchiveReplacedOnDiskIsReadAfresh) {
    TempDir work;
    writeFile(work.file("src/a.txt"), "first");
    std::string cd = "cd '" + work.path() + "/src' && ";
    ASSERT_EQ(std::system((cd + "zip -q ../x.zip a.txt").c_str()), 0);
    EXPECT_EQ(LoadText("zip::" + work.file("x.zip") + "//a.txt"), "first");
    writeFile(work.file("src/b.txt"), "a second, longer entry");
    ASSERT_EQ(std::system((cd + "rm ../x.zip && zip -q ../x.zip b.txt").c_str()), 0);
    EXPECT_FALSE(LoadText("zip::" + work.file("x.zip") + "//a.txt"));
    EXPECT_EQ(LoadText("zip::" + work.file("x.zip") + "//b.txt"), "a second, longer entry");
}

TEST_F(ZipTest, ArchivePathsAreResolvedLikeOtherPaths) {
    SetZipStreamPassword("iData.dat", "pa ss");
    SetBaseDir(dir->path());
    EXPECT_EQ(LoadText("zip::IDATA.DAT//imgs/Big.txt"), kBigText);
    SetBaseDir("");
}

TEST_F(ZipTest, EntryNamesOfAnyLengthAreIndexedWhole) {
    TempDir work;
    const std::string longName = "imgs/" + std::string(5000, 'n') + ".txt";
    writeFile(work.file("long.zip"), StoredZip({{longName, "far"}, {"imgs/short.txt", "near"}}));
    EXPECT_EQ(LoadText("zip::" + work.file("long.zip") + "//imgs/short.txt"), "near");
    EXPECT_EQ(LoadText("zip::" + work.file("long.zip") + "//" + longName), "far");
    EXPECT_FALSE(LoadText("zip::" + work.file("long.zip") + "//" + longName.substr(0, 4096)));
}

TEST_F(ZipTest, TheArchiveCheckRefusesAnEntryThatClaimsMoreThanItsBytesCanHold) {
    // The check reads the smallest encrypted entry (the stored one); its central header now claims about
    // 2 GB unpacked, which must be refused without allocating it.
    TempDir bad;
    std::string whole = testsupport::readFile(dir->file("iData.dat"));
    const size_t name = whole.rfind("imgs/sub/Raw.bin");
    ASSERT_NE(name, std::string::npos);
    const size_t central = name - 46;
    ASSERT_EQ(whole.substr(central, 4), "PK\x01\x02");
    for (int i = 0; i < 4; ++i) whole[central + 24 + i] = "\x00\x00\x00\x7f"[i];
    writeFile(bad.file("iData.dat"), whole);
    SetZipStreamPassword(bad.file("iData.dat"), "pa ss");
    EXPECT_EQ(CheckZipArchive(bad.file("iData.dat")), ZipArchiveState::Damaged);
    SetZipStreamPassword(dir->file("iData.dat"), "pa ss");
    EXPECT_EQ(CheckZipArchive(dir->file("iData.dat")), ZipArchiveState::Readable);
}

// An entry whose headers claim far more unpacked bytes than it holds, yet within what the size guard lets
// through: reading it fails as damage, whoever packed it, and costs no more memory than what it holds.
TEST_F(ZipTest, AnEntryClaimingMoreThanItHoldsIsDamageAndCostsOnlyWhatItHolds) {
    const PackedAs cases[] = {
        {"encrypted and deflated", "-P 'pa ss'", "pa ss"},
        {"plain and deflated", "", nullptr},
        {"encrypted and stored", "-0 -P 'pa ss'", "pa ss"},
    };
    // Letters drawn at random from sixteen: deflate packs them to about half, and 512 KB of them then claim
    // 25 MB (deflated) or 50 MB (stored), under what an entry may unpack to.
    std::string noise(512 << 10, '\0');
    uint32_t state = 12345;
    for (char& c : noise) c = char('a' + ((state = state * 1103515245u + 12345u) >> 28));
    for (const PackedAs& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        writeFile(work.file("src/noise.bin"), noise);
        writeFile(work.file("src/small.txt"), "a small entry");
        const std::string cd = "cd '" + work.path() + "/src' && ";
        ASSERT_EQ(std::system((cd + "zip -q " + c.zipOptions + " ../packed.zip noise.bin small.txt").c_str()), 0);
        writeFile(work.file("raised.zip"),
                  testsupport::withUnpackedSizesRaised(testsupport::readFile(work.file("packed.zip")), 100));
        if (c.password) SetZipStreamPassword(work.file("raised.zip"), c.password);
        const size_t before = testsupport::peakMemoryBytes();
        EXPECT_EQ(CheckZipArchive(work.file("raised.zip")),
                  c.password ? ZipArchiveState::Damaged : ZipArchiveState::Readable);
        EXPECT_FALSE(LoadBytes("zip::" + work.file("raised.zip") + "//noise.bin"));
        EXPECT_FALSE(LoadBytes("zip::" + work.file("raised.zip") + "//small.txt"));
        EXPECT_LT(testsupport::peakMemoryBytes() - before, size_t(64) << 20);
        ClearZipStreamPasswords();
    }
}

// Entries of true sizes packed about 1000 to 1 (zeros): one that unpacks to more than an entry may is refused as
// damage before anything is unpacked, and one under that reaches its reader without a second copy. Each is read in
// a child process of its own, so that its peak memory is its own.
TEST(ZipEntrySizes, AnEntryOverTheLimitIsRefusedAndOneUnderItIsNotCopiedTwice) {
    constexpr size_t kMiB = size_t(1) << 20;
    constexpr size_t kOverTheLimit = 65 * kMiB, kUnderTheLimit = 32 * kMiB;
    const PackedAs cases[] = {
        {"encrypted", "-P 'pa ss'", "pa ss"},
        {"plain", "", nullptr},
    };
    for (const PackedAs& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        // Files of zeros that take no room on disk.
        const std::string cd = "cd '" + work.path() + "' && ";
        ASSERT_EQ(std::system((cd + "truncate -s " + std::to_string(kOverTheLimit) + " over.bin && truncate -s " +
                               std::to_string(kUnderTheLimit) + " under.bin && zip -q " + c.zipOptions +
                               " zeros.zip over.bin under.bin")
                                  .c_str()),
                  0);
        ClearZipStreamPasswords();
        if (c.password) SetZipStreamPassword(work.file("zeros.zip"), c.password);
        struct Row {
            const char* entry;
            size_t size;
            bool read;
            size_t mostGrowth;  // what reading it may add to the peak memory
        };
        const Row rows[] = {
            {"over.bin", kOverTheLimit, false, 8 * kMiB},
            {"under.bin", kUnderTheLimit, true, kUnderTheLimit + 8 * kMiB},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.entry);
            const std::optional<std::string> result = testsupport::inChildProcess(
                [&] {
                    std::string logged;
                    platform::SetLogSink([&](const std::string& line) { logged += line + "\n"; });
                    const size_t before = testsupport::peakMemoryBytes();
                    std::optional<std::vector<uint8_t>> bytes =
                        LoadBytes("zip::" + work.file("zeros.zip") + "//" + row.entry);
                    const size_t growth = testsupport::peakMemoryBytes() - before;
                    const bool zeros =
                        bytes && std::all_of(bytes->begin(), bytes->end(), [](uint8_t b) { return b == 0; });
                    return std::to_string(bytes ? bytes->size() : 0) + " " + std::to_string(zeros) + " " +
                           std::to_string(growth) + "\n" + logged;
                },
                120);
            ASSERT_TRUE(result);
            std::istringstream in(*result);
            size_t size = 0, growth = 0;
            int zeros = 0;
            in >> size >> zeros >> growth;
            in.ignore(1);
            std::string logged;
            std::getline(in, logged, '\0');
            EXPECT_EQ(size, row.read ? row.size : 0);
            EXPECT_EQ(zeros != 0, row.read);
            EXPECT_LT(growth, row.mostGrowth);
            if (row.read) {
                EXPECT_EQ(logged, "");
            } else {
                EXPECT_NE(logged.find("The entry over.bin of zeros.zip is damaged: it unpacks to 68157440 bytes, "
                                      "more than the 67108864 an entry may."),
                          std::string::npos)
                    << logged;
            }
        }
        ClearZipStreamPasswords();
    }
}
