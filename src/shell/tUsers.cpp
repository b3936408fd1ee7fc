#include "shell/tUsers.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tss.h"

std::list<tUserRef> tUsers::userList;
tUserRef tUsers::currentUser;
int tUsers::currentUserIndex = 0;

namespace {

// The numbers that follow "User" in the file names of the folder (those an id can be), so that a new
// profile is never saved over a file, damaged or not.
std::set<int> numbersInNames;

// Whether the player has been told this run that the current profile cannot be saved.
bool toldProgressCannotBeKept = false;

std::function<void()>& currentUserChanged() {
    static std::function<void()> changed;
    return changed;
}

void announceCurrentUser() {
    if (currentUserChanged()) currentUserChanged()();
}

bool isProfileName(const std::string& name) {
    return name.compare(0, 4, "User") == 0;
}

// -1 when no digits follow "User" or they make no id.
int numberAfterUser(const std::string& name) {
    long long value = -1;
    for (size_t i = 4; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        value = (value < 0 ? 0 : value) * 10 + (name[i] - '0');
        if (value > HIGHEST_PROFILE_ID) return -1;
    }
    return int(value);
}

// The file a profile of this id is saved to in the current language.
std::string ownFileName(int id) {
    tUser probe;
    probe.id = id;
    return probe.fileName();
}

// A name beside `damaged` that no profile is ever saved to or read from.
std::string asideName(const std::string& damaged) {
    std::string name = damaged + ".damaged";
    for (int n = 2; platform::FileType(g.settingsFolder + name) != platform::FILETYPE_NONE; ++n)
        name = damaged + ".damaged" + std::to_string(n);
    return name;
}

struct Loaded {
    std::string fileName;
    tUserRef user;
};

}  // namespace

void tUsers::init() {
    bl::writelog("preparing user files");
    userList.clear();
    currentUser = nullptr;
    currentUserIndex = 0;
    numbersInNames.clear();

    std::vector<Loaded> loaded;
    std::vector<std::string> damaged;
    for (const std::string& name : platform::LoadDir(g.settingsFolder)) {
        if (!isProfileName(name)) continue;
        if (const int number = numberAfterUser(name); number >= 0) numbersInNames.insert(number);
        if (platform::FileType(g.settingsFolder + name) != platform::FILETYPE_FILE) continue;
        const bool readable =
            name.size() >= 3 && (name.compare(name.size() - 3, 3, "xml") == 0 ||
                                 (g.language == LANGUAGE_ENGLISH && name.compare(name.size() - 3, 3, "txt") == 0));
        if (auto user = tUser::userFromFileName(name))
            loaded.push_back({name, user});
        else if (readable)
            damaged.push_back(name);
    }

    // One profile per id: the one in the id's own file wins, else the first listed; a copy or a second
    // format of the same profile is left alone, so that no file is ever saved over another's.
    std::vector<Loaded> kept;
    for (const Loaded& candidate : loaded) {
        auto same = std::find_if(kept.begin(), kept.end(),
                                 [&](const Loaded& k) { return k.user->id == candidate.user->id; });
        if (same == kept.end()) {
            kept.push_back(candidate);
            continue;
        }
        const std::string own = ownFileName(candidate.user->id);
        Loaded skipped = candidate;
        if (candidate.fileName == own && same->fileName != own) std::swap(skipped, *same);
        bl::writelog("The profile " + skipped.fileName + " has the id " + std::to_string(skipped.user->id) +
                     " of a profile already loaded; it is skipped and left as it is.");
    }
    for (const Loaded& k : kept) userList.push_back(k.user);

    // A profile read from a copy whose own file is damaged goes back to its own file: the damaged one is
    // kept under another name, so that the player stays one profile in one file at every start.
    for (const Loaded& k : kept) {
        const std::string own = ownFileName(k.user->id);
        if (std::find(damaged.begin(), damaged.end(), own) == damaged.end()) continue;
        const std::string aside = asideName(own);
        if (platform::RenameFile(g.settingsFolder + own, g.settingsFolder + aside)) {
            bl::writelog("The profile " + own + " is damaged and is kept as " + aside + "; the profile in " +
                         k.fileName + " is saved as " + own + " in its place.");
            k.user->saveUser();
            continue;
        }
        // Never saved over a damaged file: the profile moves to an id that nothing holds.
        const int fresh = nextFreeId();
        bl::writelog("The profile " + k.fileName + " takes the id " + std::to_string(fresh) + ", as " + own +
                     " is damaged and cannot be moved aside.");
        k.user->id = fresh;
        numbersInNames.insert(fresh);
    }

    if (userList.empty()) {
        auto user = std::make_shared<tUser>();
        // Id 0 only in a folder without profile files, so that a damaged one is never written over.
        user->id = numbersInNames.empty() ? 0 : nextFreeId();
        user->name = tUser::cleanName(tss::gettxt("[mm_defaultPlayerName]"));
        userList.push_back(user);
        user->saveUser();
    }

    int position = 0;
    for (const tUserRef& user : userList) {
        ++position;
        if (user->id != g.lastUserId) continue;
        currentUser = user;
        currentUserIndex = position;
    }
    if (!currentUser) {
        currentUser = userList.back();
        currentUserIndex = int(userList.size());
        g.lastUserId = currentUser->id;
    }
    recalculateScores();
    bl::writelog("finished loading/preparing user records.");
    announceCurrentUser();
}

int tUsers::nextFreeId() {
    std::set<int> taken = numbersInNames;
    for (const tUserRef& user : userList) taken.insert(user->id);
    const int highest = taken.empty() ? 0 : *taken.rbegin();
    if (highest < HIGHEST_PROFILE_ID) return std::max(highest + 1, 1);
    // Past the last id: the lowest one that nothing holds.
    int id = 1;
    for (auto at = taken.lower_bound(1); at != taken.end() && *at == id; ++at) ++id;
    return id;
}

void tUsers::makeNewUserFromName(const std::string& name) {
    auto user = std::make_shared<tUser>();
    user->id = nextFreeId();
    user->name = tUser::cleanName(name);
    if (!g.unlockAllName.empty() && user->name == g.unlockAllName) {
        for (int i = 1; i <= CAMPAIGN_LEVELS; ++i) {
            user->levelScores[i] = 1000;
            user->levelMerits[i] = 2;
        }
        for (int i = 1; i <= BONUS_LEVELS; ++i) {
            user->BonusScores[i] = 1000;
            user->BonusMerits[i] = 2;
        }
    }
    user->reCalculateScore();
    userList.push_back(user);
    currentUser = user;
    currentUserIndex = int(userList.size());
    announceCurrentUser();
}

void tUsers::moveToNext() {
    if (currentUserIndex < 1 || currentUserIndex >= int(userList.size())) return;
    currentUser = *std::next(userList.begin(), currentUserIndex);
    ++currentUserIndex;
    announceCurrentUser();
}

void tUsers::moveToPrev() {
    if (currentUserIndex <= 1 || currentUserIndex > int(userList.size())) return;
    --currentUserIndex;
    currentUser = *std::next(userList.begin(), currentUserIndex - 1);
    announceCurrentUser();
}

void tUsers::saveUserDetails() {
    for (const tUserRef& user : userList) user->saveUser();
}

void tUsers::tellProgressCannotBeKept(const std::string& path) {
    if (toldProgressCannotBeKept) return;
    toldProgressCannotBeKept = true;
    platform::Notify("Your progress cannot be kept: the game cannot write the file " + path +
                         ". What you play now is lost when the game closes.",
                     true);
}

void tUsers::recalculateScores() {
    for (const tUserRef& user : userList) user->reCalculateScore();
}

void tUsers::setCurrentUserChanged(std::function<void()> changed) {
    currentUserChanged() = std::move(changed);
}

void tUsers::reset() {
    userList.clear();
    currentUser = nullptr;
    currentUserIndex = 0;
    numbersInNames.clear();
    toldProgressCannotBeKept = false;
}
