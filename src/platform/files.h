// Files, folders, streams and the two password-protected archives.
// Paths may use "\" or "/"; relative paths start at the base folder (the working folder unless a
// test sets another). Where a name differs from a file on disk only in letter case, the file is
// found all the same.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A readable or writable sequence of bytes: a file, an archive entry or an embedded file.
class Stream {
public:
    virtual ~Stream() = default;
    virtual size_t read(void* buffer, size_t count) = 0;
    virtual size_t write(const void* buffer, size_t count) = 0;
    virtual bool eof() const = 0;
    virtual void close() = 0;
    virtual void flush() {}
    // A short read or a failed write leaves the stream failed.
    bool failed() const { return failed_; }

    std::string readLine();                   // up to the next line feed; a carriage return before it is dropped
    void writeLine(const std::string& text);  // text, carriage return, line feed
    int32_t readInt();                        // 32-bit little-endian; 0 and failed on a short read
    uint8_t readByte();
    // The rest of the stream; reaching the end is no failure.
    virtual std::vector<uint8_t> readAll();

protected:
    bool failed_ = false;
};
using StreamRef = std::shared_ptr<Stream>;

constexpr int FILETYPE_NONE = 0;
constexpr int FILETYPE_FILE = 1;
constexpr int FILETYPE_DIR = 2;

int FileType(const std::string& path);
bool CreateDir(const std::string& path);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // replaces `to`
// Names in a folder without "." and "..", sorted ignoring letter case.
std::vector<std::string> LoadDir(const std::string& path);
// What stands at `path` when it is not a plain file: "a symbolic link", "a named pipe", "a socket", "a device"
// or "a folder" (a link is named as a link, whatever it points to); empty for a plain file or nothing.
std::string SpecialFileKind(const std::string& path);
// Without a closing separator. A variable that holds a relative path (XDG_DATA_HOME, XDG_CONFIG_HOME,
// XDG_DOCUMENTS_DIR, HOME) is ignored, with a log line, as the base-directory rules ask: the folder is then
// the one used when it is not set.
std::string GetUserAppDir();
std::string GetUserDocumentsDir();

// The real path on disk of a game path: "\" becomes "/", relative paths join the base folder, and
// each part is matched ignoring case when the exact name does not exist.
std::string ResolvePath(const std::string& path);
void SetBaseDir(const std::string& dir);  // empty: the working folder
std::string BaseDir();

// Read streams accept "zip::archive//entry" and "incbin::name" too. None when missing.
StreamRef ReadFile(const std::string& url);
StreamRef OpenStream(const std::string& url);
// Neither writes through a symbolic link in the file's place: they fail with ELOOP instead. Only a plain file
// is opened for reading or writing: a pipe, socket or device in its place makes the open fail at once, where it
// could otherwise wait for ever.
StreamRef WriteStream(const std::string& path);   // creates or truncates
StreamRef AppendStream(const std::string& path);  // creates or appends
void CloseStream(const StreamRef& stream);
std::string ReadLine(const StreamRef& stream);
void WriteLine(const StreamRef& stream, const std::string& text);
int32_t ReadInt(const StreamRef& stream);
bool Eof(const StreamRef& stream);
std::optional<std::string> LoadText(const std::string& url);
std::optional<std::vector<uint8_t>> LoadBytes(const std::string& url);
// Writes a whole file through a temporary file renamed over the old one, so that a failure never
// leaves a half-written file behind.
bool SaveTextAtomically(const std::string& path, const std::string& contents);
// Deletes the temporary files saves leave in `folder` when the program is killed before they are renamed
// into place; returns how many went.
int RemoveStaleTemporaryFiles(const std::string& folder);

// An exclusive advisory lock (flock) on a file, held while the object lives. The kernel lets go of it when the
// process ends, however it ends, so a killed program never keeps it; a program it starts does not inherit it.
class FileLock {
public:
    FileLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_;
};
using FileLockRef = std::shared_ptr<FileLock>;

enum class LockOutcome { Taken, HeldElsewhere, Failed };
struct LockAttempt {
    LockOutcome outcome = LockOutcome::Failed;
    FileLockRef lock;   // while Taken
    std::string error;  // why it Failed
};
// Takes the lock on `path`, making an empty file there when there is none. Never waits: neither for another
// holder (HeldElsewhere) nor on what stands at the path (anything but a plain file Fails).
LockAttempt LockFile(const std::string& path);

// Archive entries are decrypted with the archive's password (traditional zip encryption).
void SetZipStreamPassword(const std::string& archive, const std::string& password);
void ClearZipStreamPasswords();

// Whether entries of an archive can be read at all: it exists, its directory is whole, and its password
// (the one set for it) opens an encrypted entry. Tried on the archive's smallest encrypted entry. NoPassword:
// it has encrypted entries and no password was set for it.
enum class ZipArchiveState { Readable, Missing, Damaged, NoPassword, WrongPassword };
ZipArchiveState CheckZipArchive(const std::string& archive);

// Files compiled into the program, read as "incbin::name".
void RegisterIncbin(const std::string& name, const uint8_t* data, size_t size);

}  // namespace platform
