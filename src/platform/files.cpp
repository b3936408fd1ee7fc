// Paths, folders and the user's folders on a Linux file system, where names are case-sensitive while
// the game builds its paths with Windows separators and careless letter case.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/files_internal.h"
#include "platform/platform_state.h"
#include "platform/system.h"

namespace platform {

namespace {

// Turns the paths the game builds into real ones on disk and does the file work on them: looking
// up, listing, creating, deleting, locking and saving. The public calls that take a path pass it
// through ResolvePath, which joins it to the shared base folder and matches letter case part by
// part, so SetBaseDir decides where later relative paths lead. A save goes to a hidden temporary
// file beside its target and is renamed over it once synced; RemoveStaleTemporaryFiles recognises
// leftovers by the same name pattern. The user's folders come from environment variables first and
// from fallbacks after that.
detail::FilesState& paths() {
    return detail::platformState().files;
}

// The root keeps its one slash: "/saves//" gives "/saves", "//" gives "/", and an empty path stays
// empty.
std::string StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// stat follows links, so a link whose target is gone counts as not existing.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool IsDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    // An empty folder stands for the working folder; adding a slash here would turn a relative
    // name into one under the root.
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The name in `dir` that equals `name` ignoring case; the first in sorted order when several do.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return "";
    std::string best;
    while (dirent* e = readdir(d)) {
        std::string candidate = e->d_name;
        // The smallest match is kept because readdir has no fixed order: with "Data" and "DATA"
        // both present, "DATA" wins, as capitals sort before small letters.
        if (detail::EqualsIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    closedir(d);
    return best;
}

// A variable's value when it is an absolute path. The base-directory rules ask for a relative one to be
// ignored: taken as it stands, it would put the player's files under whatever folder the game runs in.
const char* AbsoluteEnv(const char* name) {
    const char* value = getenv(name);
    if (!value || !*value) return nullptr;
    if (value[0] == '/') return value;
    LogLine(std::string("The variable ") + name + " holds the relative path \"" + value +
            "\"; it is ignored, as if it were not set.");
    return nullptr;
}

std::string HomeDir() {
    if (const char* home = AbsoluteEnv("HOME")) return StripTrailingSlashes(home);
    // The user database is asked only when HOME is unset, empty or relative. Its record belongs to
    // the C library and a later lookup may overwrite it, so the folder is copied into a string at
    // once.
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return StripTrailingSlashes(pw->pw_dir);
    return "/tmp";
}

std::string EnvDir(const char* name) {
    const char* value = AbsoluteEnv(name);
    if (!value) return "";
    return StripTrailingSlashes(detail::NormalizeSlashes(value));
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a quoted path that is absolute or starts with $HOME.
std::string DocumentsDirFromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        const std::string key = "XDG_DOCUMENTS_DIR";
        if (line.compare(0, key.size(), key) != 0) continue;
        size_t eq = line.find('=', key.size());
        // Only blanks may stand between the name and the equals sign, so a longer name such as
        // XDG_DOCUMENTS_DIR_OLD is not taken for this one.
        if (eq == std::string::npos || line.find_first_not_of(" \t", key.size()) != eq) continue;
        std::string value = line.substr(eq + 1);
        // Trailing blanks and a carriage return go first, or the closing quote would not be the
        // last character and the quotes would stay on.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // At most one prefix is replaced: with the home folder "/home/player", "$HOME/Papers"
        // becomes "/home/player/Papers".
        for (const std::string prefix : {"${HOME}", "$HOME"}) {
            if (value.compare(0, prefix.size(), prefix) == 0) {
                value = home + value.substr(prefix.size());
                break;
            }
        }
        // A value that is still relative is passed over and the search goes on, so the first
        // usable line wins.
        if (!value.empty() && value[0] == '/') return StripTrailingSlashes(value);
    }
    return "";
}

}  // namespace

namespace detail {

std::string NormalizeSlashes(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        // The test looks at what was written, not at what was read, so a mixed run such as "a\/b"
        // also shrinks to "a/b".
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

std::string AsciiLower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

}  // namespace detail

void SetBaseDir(const std::string& dir) {
    paths().baseDir = StripTrailingSlashes(detail::NormalizeSlashes(dir));
}

std::string BaseDir() {
    return paths().baseDir;
}

// Gives a path even when nothing stands there, so that files can be created through it. With
// "data/Levels" on disk, "DATA\levels\new.txt" becomes "data/Levels/new.txt": the folders take
// their real letter case and the missing name stays as asked.
std::string ResolvePath(const std::string& path) {
    std::string p = detail::NormalizeSlashes(path);
    if (!paths().baseDir.empty() && (p.empty() || p[0] != '/')) p = JoinPath(paths().baseDir, p);
    p = StripTrailingSlashes(p);
    // Trying the whole path first means a correctly spelled one needs no folder listing.
    if (p.empty() || Exists(p)) return p;

    // Walk part by part, keeping an exact match and otherwise taking the name that differs only in case.
    bool absolute = p[0] == '/';
    std::string resolved = absolute ? "/" : "";
    size_t pos = absolute ? 1 : 0;
    bool matching = true;
    while (pos <= p.size()) {
        size_t end = p.find('/', pos);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        if (matching) {
            std::string exact = JoinPath(resolved, part);
            if (!Exists(exact)) {
                std::string found = FindIgnoringCase(resolved, part);
                if (!found.empty())
                    part = found;
                else
                    matching = false;  // nothing further down can exist either
            }
        }
        resolved = JoinPath(resolved, part);
    }
    return resolved;
}

int FileType(const std::string& path) {
    struct stat st;
    if (stat(ResolvePath(path).c_str(), &st) != 0) return FILETYPE_NONE;
    if (S_ISREG(st.st_mode)) return FILETYPE_FILE;
    if (S_ISDIR(st.st_mode)) return FILETYPE_DIR;
    return FILETYPE_NONE;
}

// Makes one level only, so the parent must exist. A folder already there counts as success, but
// EEXIST is also what a plain file of that name gives, hence the second test.
bool CreateDir(const std::string& path) {
    std::string p = ResolvePath(path);
    if (mkdir(p.c_str(), 0755) == 0) return true;
    return errno == EEXIST && IsDir(p);
}

bool DeleteFile(const std::string& path) {
    return unlink(ResolvePath(path).c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

// A folder that cannot be opened gives the same empty list as an empty one.
std::vector<std::string> LoadDir(const std::string& path) {
    std::vector<std::string> names;
    DIR* d = opendir(ResolvePath(path).c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    // readdir's order is arbitrary; ties in case are broken exactly so the order never varies.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = detail::AsciiLower(a), lb = detail::AsciiLower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::string SpecialFileKind(const std::string& path) {
    struct stat st;
    // lstat looks at the entry itself; stat would follow a link and describe what it points to.
    if (lstat(ResolvePath(path).c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISDIR(st.st_mode)) return "a folder";
    return "a device";
}

std::string GetUserAppDir() {
    std::string dir = EnvDir("XDG_DATA_HOME");
    if (!dir.empty()) return dir;
    return HomeDir() + "/.local/share";
}

// The environment variable comes first, then the entry in user-dirs.dirs, then an existing
// "Documents" folder in the home folder, and last the home folder itself.
std::string GetUserDocumentsDir() {
    std::string dir = EnvDir("XDG_DOCUMENTS_DIR");
    if (!dir.empty()) return dir;
    std::string home = HomeDir();
    std::string config = EnvDir("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    dir = DocumentsDirFromUserDirs(config + "/user-dirs.dirs", home);
    if (!dir.empty()) return dir;
    if (IsDir(home + "/Documents")) return home + "/Documents";
    return home;
}

namespace {

// CreateTemporaryBeside builds names with this mark and IsTemporaryName looks for it, so both must
// agree on the mark and on the tail's length.
constexpr const char* kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryTail = 6;  // the characters mkstemp fills in

bool IsTemporaryName(const std::string& name) {
    const size_t mark = std::string(kTemporaryMark).size();
    // Something must stand before the mark. For ".save.txt.tmp-a1B2c3", 20 characters long, the
    // mark is looked for at 20 - 6 - 5 = 9.
    if (name.size() <= mark + kTemporaryTail) return false;
    const size_t at = name.size() - kTemporaryTail - mark;
    if (name.compare(at, mark, kTemporaryMark) != 0) return false;
    for (size_t i = name.size() - kTemporaryTail; i < name.size(); ++i) {
        char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

namespace detail {

int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
    // A hidden name: no reader that lists the folder (the profiles look for "User...txt" and "...xml")
    // takes it for a file of its own, whatever the random tail turns out to be.
    const size_t slash = target.rfind('/');
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // The file has to share the target's folder because rename cannot move a file to another file
    // system.
    tempPath =
        target.substr(0, nameAt) + "." + target.substr(nameAt) + kTemporaryMark + std::string(kTemporaryTail, 'X');
    // mkstemp writes the tail into the string itself and creates the file only under a name not
    // yet taken.
    int fd = mkstemp(tempPath.data());
    // mkstemp lets only the owner read the file, and the rename carries its permissions over to
    // the target, so they are widened here.
    if (fd >= 0) fchmod(fd, 0644);
    return fd;
}

}  // namespace detail

int RemoveStaleTemporaryFiles(const std::string& folder) {
    const std::string dir = ResolvePath(folder);
    int removed = 0;
    for (const std::string& name : LoadDir(dir)) {
        if (!IsTemporaryName(name)) continue;
        const std::string path = JoinPath(dir, name);
        struct stat st;
        // A link or folder that happens to bear such a name is left alone. The temporary file of a
        // save still under way would match, so this must not run during one.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock; the class cannot be copied, so this happens once.
    if (fd_ >= 0) close(fd_);
}

LockAttempt LockFile(const std::string& path) {
    LockAttempt attempt;
    const std::string real = ResolvePath(path);
    // Never through a link, and without waiting on a pipe in the file's place: only a plain file is kept open.
    const int fd = open(real.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Kept before close and SpecialFileKind can overwrite errno. The kind is preferred in the
        // message, since a refused link would otherwise be reported with the text for ELOOP.
        const int error = errno;
        if (fd >= 0) close(fd);
        const std::string kind = SpecialFileKind(real);
        attempt.error = kind.empty() ? std::strerror(error) : "it is " + kind;
        return attempt;
    }
    int result;
    while ((result = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const int error = errno;
        close(fd);
        // flock belongs to the opened file, so a second attempt within this same process is also
        // answered as held elsewhere.
        if (error == EWOULDBLOCK)
            attempt.outcome = LockOutcome::HeldElsewhere;
        else
            attempt.error = std::strerror(error);
        return attempt;
    }
    attempt.outcome = LockOutcome::Taken;
    // From here the FileLock owns the descriptor, and nothing else may close it.
    attempt.lock = std::make_shared<FileLock>(fd, real);
    return attempt;
}

bool SaveTextAtomically(const std::string& path, const std::string& contents) {
    std::string target = ResolvePath(path);
    if (target.empty()) return false;
    std::string temp;
    int fd = detail::CreateTemporaryBeside(target, temp);
    if (fd < 0) return false;

    bool ok = true;
    size_t done = 0;
    while (ok && done < contents.size()) {
        // write may take fewer bytes than offered, so the rest is offered again from `done`. A
        // result of zero counts as failure, or the loop might never end.
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // The bytes must be on disk before the rename, or a power cut could leave the target's name on
    // an incomplete file.
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        // The target has not been touched at this point, so a failed save leaves the old contents
        // in place.
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself survive a power cut.
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so a folder that cannot be opened or synced does not make
    // the save fail.
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

}  // namespace platform
