// Streams over files on disk, archive entries and files compiled into the program, and the
// line and integer reading the game's data files are made of.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

#include "platform/files.h"
#include "platform/files_internal.h"

namespace platform {

namespace {

// A file on disk, opened for reading, writing or appending.
class FileStream : public Stream {
public:
    explicit FileStream(FILE* file) : file_(file) {}
    ~FileStream() override { close(); }

    size_t read(void* buffer, size_t count) override {
        size_t n = file_ ? fread(buffer, 1, count, file_) : 0;
        if (n < count) failed_ = true;
        return n;
    }
    size_t write(const void* buffer, size_t count) override {
        size_t n = file_ ? fwrite(buffer, 1, count, file_) : 0;
        if (n < count) failed_ = true;
        return n;
    }
    // True when no byte is left, so that a loop testing it before each read never reads past the end.
    bool eof() const override {
        if (!file_) return true;
        int c = getc(file_);
        if (c == EOF) return true;
        ungetc(c, file_);
        return false;
    }
    void close() override {
        if (file_ && fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
    }
    void flush() override {
        if (file_ && fflush(file_) != 0) failed_ = true;
    }

private:
    FILE* file_;
};

struct Incbin {
    const uint8_t* data;
    size_t size;
};

// Embedded files by name in lower case with "/" separators.
std::map<std::string, Incbin>& IncbinTable() {
    static std::map<std::string, Incbin> table;
    return table;
}

std::string IncbinKey(const std::string& name) {
    return detail::AsciiLower(detail::NormalizeSlashes(name));
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && detail::EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Opens `path` only when it is a plain file, without waiting: opening a named pipe waits for the other end,
// for ever when nobody comes, and so may a device. A plain file is opened as ever.
int OpenPlainFile(const std::string& path, int flags, mode_t mode = 0) {
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

StreamRef OpenRead(const std::string& url) {
    if (StartsWithIgnoringCase(url, "zip::")) {
        std::string rest = url.substr(5);
        size_t split = rest.find("//");
        if (split == std::string::npos) return nullptr;
        std::vector<uint8_t> bytes;
        if (!detail::ReadZipEntry(rest.substr(0, split), rest.substr(split + 2), bytes)) return nullptr;
        return std::make_shared<detail::MemoryStream>(std::move(bytes));
    }
    if (StartsWithIgnoringCase(url, "incbin::")) {
        auto it = IncbinTable().find(IncbinKey(url.substr(8)));
        if (it == IncbinTable().end()) return nullptr;
        const Incbin& file = it->second;
        return std::make_shared<detail::MemoryStream>(std::vector<uint8_t>(file.data, file.data + file.size));
    }
    if (FileType(url) != FILETYPE_FILE) return nullptr;
    const int fd = OpenPlainFile(ResolvePath(url), O_RDONLY);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<FileStream>(file);
}

// Never through a symbolic link: a link in the file's place could send the writing to any file the player
// can write. Opening such a path fails with ELOOP.
StreamRef OpenWrite(const std::string& path, bool append) {
    if (path.empty()) return nullptr;
    // Truncated only once it is known to be a plain file.
    const int fd =
        OpenPlainFile(ResolvePath(path), O_WRONLY | O_CREAT | O_NOFOLLOW | (append ? O_APPEND : 0), 0644);
    if (fd < 0) return nullptr;
    if (!append && ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, append ? "ab" : "wb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<FileStream>(file);
}

}  // namespace

namespace detail {

size_t MemoryStream::read(void* buffer, size_t count) {
    size_t n = std::min(count, bytes_.size() - std::min(pos_, bytes_.size()));
    if (n > 0) std::copy_n(bytes_.data() + pos_, n, static_cast<uint8_t*>(buffer));
    pos_ += n;
    if (n < count) failed_ = true;
    return n;
}

size_t MemoryStream::write(const void*, size_t count) {
    if (count > 0) failed_ = true;
    return 0;
}

std::vector<uint8_t> MemoryStream::readAll() {
    std::vector<uint8_t> rest;
    if (pos_ == 0)
        rest.swap(bytes_);
    else if (pos_ < bytes_.size())
        rest.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), bytes_.end());
    bytes_.clear();
    pos_ = 0;
    return rest;
}

void MemoryStream::close() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    pos_ = 0;
}

}  // namespace detail

std::string Stream::readLine() {
    std::string line;
    char c;
    while (!eof()) {
        if (read(&c, 1) != 1 || c == '\n') break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void Stream::writeLine(const std::string& text) {
    std::string line = text + "\r\n";
    write(line.data(), line.size());
}

int32_t Stream::readInt() {
    uint8_t b[4];
    if (read(b, 4) != 4) {
        failed_ = true;
        return 0;
    }
    uint32_t value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(value);
}

uint8_t Stream::readByte() {
    uint8_t b = 0;
    if (read(&b, 1) != 1) return 0;
    return b;
}

std::vector<uint8_t> Stream::readAll() {
    std::vector<uint8_t> bytes;
    bool wasFailed = failed_;
    uint8_t chunk[65536];
    while (!eof()) {
        size_t n = read(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n == 0) break;
    }
    // Reaching the end is what was asked for, not a failure.
    failed_ = wasFailed;
    return bytes;
}

StreamRef ReadFile(const std::string& url) {
    return OpenRead(url);
}

StreamRef OpenStream(const std::string& url) {
    return OpenRead(url);
}

StreamRef WriteStream(const std::string& path) {
    return OpenWrite(path, false);
}

StreamRef AppendStream(const std::string& path) {
    return OpenWrite(path, true);
}

void CloseStream(const StreamRef& stream) {
    if (stream) stream->close();
}

std::string ReadLine(const StreamRef& stream) {
    return stream ? stream->readLine() : std::string();
}

void WriteLine(const StreamRef& stream, const std::string& text) {
    if (stream) stream->writeLine(text);
}

int32_t ReadInt(const StreamRef& stream) {
    return stream ? stream->readInt() : 0;
}

bool Eof(const StreamRef& stream) {
    return !stream || stream->eof();
}

std::optional<std::vector<uint8_t>> LoadBytes(const std::string& url) {
    StreamRef stream = OpenRead(url);
    if (!stream) return std::nullopt;
    std::vector<uint8_t> bytes = stream->readAll();
    stream->close();
    return bytes;
}

std::optional<std::string> LoadText(const std::string& url) {
    auto bytes = LoadBytes(url);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void RegisterIncbin(const std::string& name, const uint8_t* data, size_t size) {
    IncbinTable()[IncbinKey(name)] = Incbin{data, size};
}

}  // namespace platform
