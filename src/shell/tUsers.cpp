#include "shell/tUsers.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/files.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tss.h"

std::list<tUserRef> tUsers::userList;
tUserRef tUsers::currentUser;
int tUsers::currentUserIndex = 0;

namespace {

// The highest number that follows "User" in a file name of the folder, -1 when there is none.
int highestNumberInNames = -1;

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

int numberAfterUser(const std::string& name) {
    long long value = -1;
    for (size_t i = 4; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        value = (value < 0 ? 0 : value) * 10 + (name[i] - '0');
        if (value > 1'000'000'000) return -1;
    }
    return int(value);
}

// The file a profile of this id is saved to in the current language.
std::string ownFileName(int id) {
    tUser probe;
    probe.id = id;
    return probe.fileName();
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
    highestNumberInNames = -1;

    std::vector<Loaded> loaded;
    std::vector<std::string> damaged;
    for (const std::string& name : platform::LoadDir(g.settingsFolder)) {
        if (!isProfileName(name)) continue;
        highestNumberInNames = std::max(highestNumberInNames, numberAfterUser(name));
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
    for (Loaded& k : kept) {
        // Never saved over a damaged file: such a profile moves to a free id of its own.
        const std::string own = ownFileName(k.user->id);
        if (std::find(damaged.begin(), damaged.end(), own) == damaged.end()) continue;
        const int fresh = nextFreeId();
        bl::writelog("The profile " + k.fileName + " takes the id " + std::to_string(fresh) + ", as " + own +
                     " is damaged and kept as it is.");
        k.user->id = fresh;
        highestNumberInNames = std::max(highestNumberInNames, fresh);
    }
    for (const Loaded& k : kept) userList.push_back(k.user);

    if (userList.empty()) {
        auto user = std::make_shared<tUser>();
        // Id 0 only in a folder without profile files, so that a damaged one is never written over.
        user->id = highestNumberInNames < 0 ? 0 : nextFreeId();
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
    int highest = highestNumberInNames;
    for (const tUserRef& user : userList) highest = std::max(highest, user->id);
    return std::max(highest + 1, 1);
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
    highestNumberInNames = -1;
}
