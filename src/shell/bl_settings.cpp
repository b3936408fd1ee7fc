// The per-user data folder, "settings.ini" in it and the log "Log.txt".
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tUsers.h"

namespace {

constexpr const char* kSettingsFile = "settings.ini";
constexpr const char* kLogFile = "Log.txt";
// Held by the copy of the game that uses the folder, for the whole run.
constexpr const char* kLockFile = "Game.lock";
constexpr const char* kAlreadyRunningMessage =
    "Ded Izavozav 2 is already running. Only one copy of the game can run at a time, so this one closes.";
// The name that makes a new profile start with every level open.
constexpr const char* kUnlockAllNameKey = "unlockAllName";
// Lines logged before the data folder is known wait for it; a run that never finds it keeps no more.
constexpr size_t kMaxPendingLogLines = 256;
constexpr int kMinVolume = 0;
constexpr int kMaxVolume = 10;

struct LogState {
    platform::StreamRef stream;
    // The first opening of a run replaces the previous run's log; any later one appends, so a
    // line written after the log was closed never wipes the lines before it.
    bool openedThisRun = false;
    bool unavailable = false;
    std::vector<std::string> pending;
};
LogState logState;

// The lock on the data folder, held from the start to the end of the run.
platform::FileLockRef folderLock;

std::string settingsPath() {
    return g.settingsFolder + kSettingsFile;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::string setting(const char* key, int value) {
    return std::string(key) + "=" + std::to_string(value);
}

// Creates the folder and any missing folder above it.
bool makeFolders(const std::string& path, std::string& error) {
    std::string prefix;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        prefix = path.substr(0, slash);
        start = slash + 1;
        if (prefix.empty() || platform::FileType(prefix) == platform::FILETYPE_DIR) continue;
        errno = 0;
        if (!platform::CreateDir(prefix)) {
            error =
                "Could not create the folder " + prefix + (errno ? std::string(": ") + std::strerror(errno) : "");
            return false;
        }
    }
    return true;
}

std::string datedLine(const std::string& text) {
    return platform::CurrentDate() + " - " + platform::CurrentTime() + " - " + text;
}

bool openLog() {
    if (logState.stream) return true;
    if (logState.unavailable) return false;
    std::string path = g.settingsFolder + kLogFile;
    logState.stream = logState.openedThisRun ? platform::AppendStream(path) : platform::WriteStream(path);
    // The log is written only to a plain file of its own: never through a symbolic link in its place, nor into a
    // pipe or device, which could hold the start up for ever. At the first opening of a run such a thing is
    // replaced by a new log, as saving a profile or the settings replaces a link, and a file a link points to
    // is left alone.
    const std::string kind = logState.stream ? "" : platform::SpecialFileKind(path);
    bool replaced = false;
    if (!kind.empty() && !logState.openedThisRun && platform::DeleteFile(path)) {
        logState.stream = platform::WriteStream(path);
        replaced = logState.stream != nullptr;
    }
    logState.openedThisRun = true;
    if (!logState.stream) {
        logState.unavailable = true;
        platform::Notify("Could not open the log file " + path + (kind.empty() ? "" : ": it is " + kind));
        return false;
    }
    if (replaced)
        logState.pending.insert(
            logState.pending.begin(),
            datedLine("The log file " + path + " was " + kind +
                      (kind == "a symbolic link" ? "; a new log replaces the link and the file it pointed to is "
                                                   "left as it was."
                                                 : "; a new log replaces it.")));
    return true;
}

int volumeFromFile(const std::string& value) {
    return std::clamp(bl::toInt(value) / 100, kMinVolume, kMaxVolume);
}

}  // namespace

bool bl::checkDataFolder() {
    // Damaged data the platform refuses is reported in the game's own log.
    platform::SetLogSink(&bl::writelog);
    std::string appDir = platform::GetUserAppDir();
    const std::string folder = appDir + "/QuorvinFolk/DedIzavozav2/";
    std::string error;
    // On a fresh account the application-data folder itself may not exist yet: every missing
    // folder on the way is made.
    if (!makeFolders(appDir + "/QuorvinFolk/DedIzavozav2", error)) {
        g.settingsFolder = folder;
        platform::Notify(error, true);
        platform::Notify("Could not create settings folder: " + g.settingsFolder, true);
        return false;
    }
    // One copy of the game at a time uses the folder: a second one would save over the first one's progress
    // and log. The lock comes before anything in the folder is read, removed or written, the log included.
    const std::string lockPath = folder + kLockFile;
    std::string lockError;
    if (!folderLock || folderLock->path() != platform::ResolvePath(lockPath)) {
        folderLock.reset();
        platform::LockAttempt attempt = platform::LockFile(lockPath);
        if (attempt.outcome == platform::LockOutcome::HeldElsewhere) {
            platform::Notify(kAlreadyRunningMessage, true);
            return false;
        }
        folderLock = attempt.lock;
        lockError = attempt.error;
    }
    g.settingsFolder = folder;
    if (!folderLock) {
        // A folder that cannot be locked (a file system without locks, say) is still played from.
        writelog("Could not lock the file " + lockPath + " (" + lockError +
                 "); another copy of the game could use the folder at the same time.");
        return true;
    }
    // A save cut off by a kill leaves its temporary file beside the file it was to replace. Only the copy that
    // holds the lock clears them, so a save in progress of another copy is never taken for one.
    if (int removed = platform::RemoveStaleTemporaryFiles(g.settingsFolder); removed > 0)
        writelog("Removed " + std::to_string(removed) + " temporary file(s) left by an interrupted save.");
    return true;
}

namespace {

// The lines a first start writes, in their order.
const std::vector<std::string>& initialSettingLines() {
    static const std::vector<std::string> lines = {
        "ForceDirectX9=0", "ForceDirectX7=0", "ForceOpenGL=0",    "OverrideColourDepth=0",
        "OverrideFreq=0",  "MusicVolume=500", "SoundVolume=500",  "lastUserId=0",
        "fullScreen=2",    "escapeExits=0",   "useFurryCursor=0", "SkipConversations=0",
    };
    return lines;
}

// Sets what the lines hold; gives how many settings they held.
int readSettingLines(const std::vector<std::string>& lines) {
    struct IntSetting {
        const char* key;
        int Globals::*value;
        bool volume;
    };
    static const IntSetting kSettings[] = {
        {"ForceDirectX7", &Globals::forceDirectX7, false},
        {"ForceDirectX9", &Globals::forceDirectX9, false},
        {"ForceOpenGL", &Globals::forceOpenGL, false},
        {"lastUserId", &Globals::lastUserId, false},
        {"MusicVolume", &Globals::musicVolume, true},
        {"SoundVolume", &Globals::soundVolume, true},
        {"fullScreen", &Globals::screenMode, false},
        {"escapeExits", &Globals::escapeExits, false},
        {"useFurryCursor", &Globals::useFurryCursor, false},
        {"skipConversations", &Globals::skipConversations, false},
        {"OverrideFreq", &Globals::overrideFreq, false},
        {"OverrideColourDepth", &Globals::overrideColourDepth, false},
    };
    int read = 0;
    for (const std::string& line : lines) {
        for (const auto& s : kSettings) {
            if (!bl::findCommand(s.key, line)) continue;
            std::string value = bl::getSetting(line);
            g.*s.value = s.volume ? volumeFromFile(value) : bl::toInt(value);
            ++read;
        }
        if (bl::findCommand(kUnlockAllNameKey, line)) {
            g.unlockAllName = bl::getSetting(line);
            ++read;
        }
    }
    return read;
}

bool holdsNothing(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void bl::loadSettings() {
    if (platform::FileType(settingsPath()) != platform::FILETYPE_FILE) saveInitialSettings();
    writelog("Reading settings file.");
    auto text = platform::LoadText(settingsPath());
    // Left as they were, the values before reading would differ from a first start's and be saved at exit;
    // a first start's are what the player would expect. A file of bytes or words from which no setting
    // could be read is no different from an empty one.
    const char* cause = !text                                     ? " cannot be read"
                        : holdsNothing(*text)                     ? " is empty"
                        : readSettingLines(textLines(*text)) == 0 ? " holds no setting the game knows"
                                                                  : nullptr;
    if (cause) {
        writelog("The settings file " + settingsPath() + cause + "; using the first-start settings.");
        readSettingLines(initialSettingLines());
        return;
    }
    writelog("Settings loaded.");
}

void bl::saveInitialSettings() {
    writelog("Saving initial settings file for later use.");
    if (!platform::SaveTextAtomically(settingsPath(), joinLines(initialSettingLines())))
        writelog("Could not write the settings file " + settingsPath());
}

void bl::saveSettings() {
    if (tUsers::currentUser) g.lastUserId = tUsers::currentUser->id;
    std::vector<std::string> lines = {
        setting("ForceDirectX7", g.forceDirectX7),   setting("ForceDirectX9", g.forceDirectX9),
        setting("ForceOpenGL", g.forceOpenGL),       setting("OverrideColourDepth", g.overrideColourDepth),
        setting("OverrideFreq", g.overrideFreq),     setting("Screenheight", g.screenHeight),
        setting("Screenwidth", g.screenWidth),       setting("MusicVolume", g.musicVolume * 100),
        setting("SoundVolume", g.soundVolume * 100), setting("lastUserId", g.lastUserId),
        setting("fullScreen", g.screenMode),         setting("escapeExits", g.escapeExits),
        setting("useFurryCursor", g.useFurryCursor), setting("SkipConversations", g.skipConversations),
    };
    // Only a name the player chose is written; the file otherwise keeps its usual lines.
    if (g.unlockAllName != Globals{}.unlockAllName)
        lines.push_back(std::string(kUnlockAllNameKey) + "=" + g.unlockAllName);
    // Written beside the old file and renamed over it, so a failure never loses the settings.
    if (!platform::SaveTextAtomically(settingsPath(), joinLines(lines)))
        writelog("Could not write the settings file " + settingsPath());
}

void bl::writelog(const std::string& text) {
    std::string line = datedLine(text);
    if (g.settingsFolder.empty()) {
        if (logState.pending.size() < kMaxPendingLogLines) logState.pending.push_back(line);
        return;
    }
    if (!openLog()) return;
    for (const auto& waiting : logState.pending) logState.stream->writeLine(waiting);
    logState.pending.clear();
    logState.stream->writeLine(line);
    // Flushed line by line: the log is what is left to read after a crash.
    logState.stream->flush();
}

void bl::closeLog() {
    if (logState.stream) logState.stream->close();
    logState.stream.reset();
}

void bl::resetState() {
    closeLog();
    logState = LogState{};
    folderLock.reset();
}
