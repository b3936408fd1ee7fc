// Entries of the game's zip archives, most of them encrypted with the traditional zip scheme. The
// system's unzip library is built without decryption, so encrypted entries are read raw and
// decrypted, inflated and checked here.
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/files.h"
#include "platform/files_internal.h"
#include "platform/platform_state.h"
#include "platform/system.h"

namespace platform {

namespace detail {

// One open archive and its entries, indexed once by name in lower case.
struct ZipArchive {
    struct Entry {
        unz64_file_pos pos;
        unz_file_info64 info;
    };
    unzFile file = nullptr;
    struct stat stamp {};
    std::unordered_map<std::string, Entry> entries;

    ~ZipArchive() {
        if (file) unzClose(file);
    }
};

}  // namespace detail

namespace {

// What one entry may unpack to: over a hundred and fifty times the largest picture (362 KB) and the largest tune
// (418 KB) the game ships, while an entry of a damaged or hostile archive (a gigabyte of zeros packs into a
// megabyte) never costs the machine more than this.
constexpr uint64_t kMaxEntrySize = uint64_t(64) << 20;
// Deflate adds a few bytes to every 16 KB it cannot pack, the encryption 12 bytes in all.
constexpr uint64_t kMaxPackedSize = kMaxEntrySize + kMaxEntrySize / 64;
// Deflate packs at most about 1032 bytes into one; an entry that claims to unpack to more than that is
// damaged, and its claimed size must not be allocated.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kDeflateSlack = 1024;
constexpr int kFlagEncrypted = 1;
constexpr int kFlagDataDescriptor = 8;
constexpr size_t kCryptHeaderSize = 12;

using Archive = detail::ZipArchive;
using EntryInfo = detail::ZipArchive::Entry;

detail::ZipState& zips() {
    return detail::platformState().zip;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::string FileNamePart(const std::string& path) {
    std::string p = detail::NormalizeSlashes(path);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The archive at `path` on disk, opened and indexed on first use and again whenever the file changes.
Archive* OpenArchive(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        zips().archives.erase(path);
        return nullptr;
    }
    auto it = zips().archives.find(path);
    if (it != zips().archives.end() && SameFile(it->second->stamp, st)) return it->second.get();
    zips().archives.erase(path);

    auto archive = std::make_shared<Archive>();
    archive->stamp = st;
    archive->file = unzOpen64(path.c_str());
    if (!archive->file) return nullptr;
    int err = unzGoToFirstFile(archive->file);
    while (err == UNZ_OK) {
        EntryInfo entry{};
        // Asked twice: the library leaves a name that fills the buffer without its terminator.
        if (unzGetCurrentFileInfo64(archive->file, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        std::string name(entry.info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(archive->file, nullptr, name.data(), uLong(name.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK ||
            unzGetFilePos64(archive->file, &entry.pos) != UNZ_OK)
            break;
        archive->entries.emplace(detail::AsciiLower(detail::NormalizeSlashes(name)), entry);
        err = unzGoToNextFile(archive->file);
    }
    if (err != UNZ_END_OF_LIST_OF_FILE) return nullptr;  // a damaged central directory
    Archive* result = archive.get();
    zips().archives[path] = std::move(archive);
    return result;
}

// Traditional zip encryption: three keys stirred by every plain byte.
class ZipCrypto {
public:
    explicit ZipCrypto(const std::string& password) : crc_(get_crc_table()) {
        for (char c : password) update(static_cast<uint8_t>(c));
    }
    // The keys stay in locals for the whole run: stored through a byte pointer, they would otherwise be
    // written back and read again for every byte.
    void decrypt(uint8_t* bytes, size_t count) {
        uint32_t k0 = keys_[0], k1 = keys_[1], k2 = keys_[2];
        const z_crc_t* crc = crc_;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t temp = (k2 & 0xffff) | 2;
            const uint8_t plain = bytes[i] ^ static_cast<uint8_t>((temp * (temp ^ 1)) >> 8);
            k0 = crc[(k0 ^ plain) & 0xff] ^ (k0 >> 8);
            k1 = (k1 + (k0 & 0xff)) * 134775813u + 1;
            k2 = crc[(k2 ^ (k1 >> 24)) & 0xff] ^ (k2 >> 8);
            bytes[i] = plain;
        }
        keys_[0] = k0, keys_[1] = k1, keys_[2] = k2;
    }

private:
    uint32_t crcStep(uint32_t crc, uint8_t b) const { return crc_[(crc ^ b) & 0xff] ^ (crc >> 8); }
    void update(uint8_t b) {
        keys_[0] = crcStep(keys_[0], b);
        keys_[1] = (keys_[1] + (keys_[0] & 0xff)) * 134775813u + 1;
        keys_[2] = crcStep(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }
    const z_crc_t* crc_;
    uint32_t keys_[3] = {305419896u, 591751049u, 878082192u};
};

constexpr size_t kReadChunk = size_t(1) << 16;

// Room for the `size` bytes an entry claims, taken at once so that no growing copies them on the way: the
// claim is within kMaxEntrySize, and what it claims past what the entry holds is never written, so it costs
// no memory.
uint8_t* Room(std::vector<uint8_t>& out, uint64_t size) {
    out.clear();
    out.reserve(static_cast<size_t>(size));
    return out.data();
}

// Reads the current entry's `size` bytes; fails when the entry holds fewer.
bool ReadCurrent(unzFile file, uint64_t size, std::vector<uint8_t>& out) {
    Room(out, size);
    while (out.size() < size) {
        const size_t at = out.size();
        const unsigned want = static_cast<unsigned>(std::min<uint64_t>(size - at, kReadChunk));
        out.resize(at + want);
        const int n = unzReadCurrentFile(file, out.data() + at, want);
        out.resize(at + static_cast<size_t>(std::max(n, 0)));
        if (n <= 0) return false;
    }
    return true;
}

// Why an entry's sizes cannot be true of this archive, or empty when they can; a damaged header's sizes must
// not be allocated.
std::string SizeProblem(const Archive& archive, const EntryInfo& entry) {
    const uint64_t packed = entry.info.compressed_size, unpacked = entry.info.uncompressed_size;
    if (packed > static_cast<uint64_t>(archive.stamp.st_size))
        return "it claims " + std::to_string(packed) + " packed bytes, more than the whole archive holds";
    if (packed > kMaxPackedSize)
        return "it claims " + std::to_string(packed) + " packed bytes, more than an entry may unpack to";
    if (unpacked > kMaxEntrySize)
        return "it unpacks to " + std::to_string(unpacked) + " bytes, more than the " +
               std::to_string(kMaxEntrySize) + " an entry may";
    if (unpacked > packed * kMaxDeflateRatio + kDeflateSlack)
        return "it claims to unpack to " + std::to_string(unpacked) + " bytes, more than its " +
               std::to_string(packed) + " packed bytes can hold";
    return "";
}

// Unpacks raw deflate data that must come to exactly `expected` bytes.
bool Inflate(const uint8_t* data, size_t size, uint64_t expected, std::vector<uint8_t>& out) {
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    Room(out, expected);
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    int rc = Z_OK;
    while (rc == Z_OK && out.size() < expected) {
        const size_t at = out.size();
        const size_t want = static_cast<size_t>(std::min<uint64_t>(expected - at, kReadChunk));
        out.resize(at + want);
        zs.next_out = out.data() + at;
        zs.avail_out = static_cast<uInt>(want);
        rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(at + (want - zs.avail_out));
        // No input left and no output made: the data ends before the entry does.
        if (rc == Z_BUF_ERROR) break;
    }
    // All the claimed bytes are there; the stream must end with them, not carry more.
    if (rc == Z_OK && out.size() == expected) {
        uint8_t extra;
        zs.next_out = &extra;
        zs.avail_out = 1;
        rc = inflate(&zs, Z_FINISH);
        if (zs.avail_out == 0) rc = Z_DATA_ERROR;
    }
    const bool ok = rc == Z_STREAM_END && out.size() == expected;
    inflateEnd(&zs);
    return ok;
}

enum class EncryptedRead { Read, WrongPassword, Damaged };

// The byte the encryption header ends with when the password is right.
uint8_t PasswordCheckByte(const EntryInfo& entry) {
    return (entry.info.flag & kFlagDataDescriptor) ? static_cast<uint8_t>(entry.info.dosDate >> 8)
                                                   : static_cast<uint8_t>(entry.info.crc >> 24);
}

// Whether the password opens the encryption header of the entry at the archive's current position (Read), or
// the header cannot be read at all (Damaged).
EncryptedRead OpenHeader(unzFile file, const EntryInfo& entry, const std::string& password) {
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK) return EncryptedRead::Damaged;
    uint8_t header[kCryptHeaderSize];
    const bool read = unzReadCurrentFile(file, header, kCryptHeaderSize) == int(kCryptHeaderSize);
    unzCloseCurrentFile(file);
    if (!read) return EncryptedRead::Damaged;
    ZipCrypto crypto(password);
    crypto.decrypt(header, kCryptHeaderSize);
    return header[kCryptHeaderSize - 1] == PasswordCheckByte(entry) ? EncryptedRead::Read
                                                                    : EncryptedRead::WrongPassword;
}

EncryptedRead ReadEncrypted(unzFile file, const EntryInfo& entry, const std::string& password,
                            std::vector<uint8_t>& out) {
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK) return EncryptedRead::Damaged;
    std::vector<uint8_t> raw;
    bool ok = ReadCurrent(file, entry.info.compressed_size, raw);
    unzCloseCurrentFile(file);
    if (!ok || raw.size() < kCryptHeaderSize) return EncryptedRead::Damaged;

    ZipCrypto crypto(password);
    crypto.decrypt(raw.data(), raw.size());
    if (raw[kCryptHeaderSize - 1] != PasswordCheckByte(entry)) return EncryptedRead::WrongPassword;

    const uint8_t* data = raw.data() + kCryptHeaderSize;
    size_t size = raw.size() - kCryptHeaderSize;
    if (method == 0) {
        if (size != entry.info.uncompressed_size) return EncryptedRead::Damaged;
        // Moved down over the header in place: a stored entry is not copied whole a second time.
        raw.erase(raw.begin(), raw.begin() + kCryptHeaderSize);
        out = std::move(raw);
    } else if (method == Z_DEFLATED) {
        if (!Inflate(data, size, entry.info.uncompressed_size, out)) return EncryptedRead::Damaged;
    } else {
        return EncryptedRead::Damaged;
    }
    // The check byte alone lets one wrong password in 256 through: the sum tells such a password from the
    // right one only together with the other entries' check bytes (CheckZipArchive).
    return crc32(0L, out.data(), static_cast<uInt>(out.size())) == entry.info.crc ? EncryptedRead::Read
                                                                                  : EncryptedRead::Damaged;
}

bool ReadPlain(unzFile file, const EntryInfo& entry, std::vector<uint8_t>& out) {
    if (unzOpenCurrentFile(file) != UNZ_OK) return false;
    bool ok = ReadCurrent(file, entry.info.uncompressed_size, out);
    // Closing checks the CRC once the whole entry was read.
    if (unzCloseCurrentFile(file) != UNZ_OK) ok = false;
    return ok;
}

}  // namespace

namespace detail {

bool ReadZipEntry(const std::string& archivePath, const std::string& entryPath, std::vector<uint8_t>& out) {
    out.clear();
    Archive* archive = OpenArchive(ResolvePath(archivePath));
    if (!archive) return false;
    auto it = archive->entries.find(AsciiLower(NormalizeSlashes(entryPath)));
    if (it == archive->entries.end()) return false;
    const EntryInfo& entry = it->second;
    if (const std::string problem = SizeProblem(*archive, entry); !problem.empty()) {
        LogLine("The entry " + entryPath + " of " + FileNamePart(archivePath) + " is damaged: " + problem + ".");
        return false;
    }
    unz64_file_pos pos = entry.pos;
    if (unzGoToFilePos64(archive->file, &pos) != UNZ_OK) return false;

    bool ok;
    if (entry.info.flag & kFlagEncrypted) {
        auto pw = zips().passwords.find(AsciiLower(FileNamePart(archivePath)));
        ok = pw != zips().passwords.end() &&
             ReadEncrypted(archive->file, entry, pw->second, out) == EncryptedRead::Read;
    } else {
        ok = ReadPlain(archive->file, entry, out);
    }
    if (!ok) out.clear();
    return ok;
}

}  // namespace detail

void SetZipStreamPassword(const std::string& archive, const std::string& password) {
    zips().passwords[detail::AsciiLower(FileNamePart(archive))] = password;
}

ZipArchiveState CheckZipArchive(const std::string& archivePath) {
    const std::string path = ResolvePath(archivePath);
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return ZipArchiveState::Missing;
    Archive* archive = OpenArchive(path);
    if (!archive) return ZipArchiveState::Damaged;
    std::vector<const EntryInfo*> encrypted;
    for (const auto& [name, entry] : archive->entries)
        if (entry.info.flag & kFlagEncrypted) encrypted.push_back(&entry);
    if (encrypted.empty()) return ZipArchiveState::Readable;
    auto pw = zips().passwords.find(detail::AsciiLower(FileNamePart(archivePath)));
    if (pw == zips().passwords.end()) return ZipArchiveState::NoPassword;
    std::sort(encrypted.begin(), encrypted.end(), [](const EntryInfo* a, const EntryInfo* b) {
        return a->info.compressed_size < b->info.compressed_size;
    });
    // A wrong password passes one entry's check byte once in 256 times: the password is judged by the check
    // bytes of a few entries, so that an entry that will not unpack afterwards is damage, not the password.
    constexpr size_t kEntriesJudgingThePassword = 4;
    for (size_t i = 0; i < std::min(encrypted.size(), kEntriesJudgingThePassword); ++i) {
        unz64_file_pos pos = encrypted[i]->pos;
        if (unzGoToFilePos64(archive->file, &pos) != UNZ_OK) return ZipArchiveState::Damaged;
        switch (OpenHeader(archive->file, *encrypted[i], pw->second)) {
            case EncryptedRead::Read:
                break;
            case EncryptedRead::WrongPassword:
                return ZipArchiveState::WrongPassword;
            case EncryptedRead::Damaged:
                return ZipArchiveState::Damaged;
        }
    }
    // The smallest entry read whole: its sizes and its sum must hold.
    const EntryInfo& smallest = *encrypted.front();
    if (!SizeProblem(*archive, smallest).empty()) return ZipArchiveState::Damaged;
    unz64_file_pos pos = smallest.pos;
    if (unzGoToFilePos64(archive->file, &pos) != UNZ_OK) return ZipArchiveState::Damaged;
    std::vector<uint8_t> out;
    switch (ReadEncrypted(archive->file, smallest, pw->second, out)) {
        case EncryptedRead::Read:
            return ZipArchiveState::Readable;
        case EncryptedRead::WrongPassword:
            return ZipArchiveState::WrongPassword;
        case EncryptedRead::Damaged:
            break;
    }
    return ZipArchiveState::Damaged;
}

void ClearZipStreamPasswords() {
    zips().passwords.clear();
    zips().archives.clear();
}

}  // namespace platform
