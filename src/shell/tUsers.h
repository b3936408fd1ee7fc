// Every player profile of this account and the current one: loaded from the settings folder at start,
// switched and created from the menus, saved at the save points of the main loop and all at exit.
#pragma once

#include <functional>
#include <list>
#include <string>

#include "shell/tUser.h"

struct tUsers {
    // In load and creation order.
    static std::list<tUserRef> userList;
    // Never null after init.
    static tUserRef currentUser;
    // 1-based position of currentUser in userList.
    static int currentUserIndex;

    // Reads every profile file of the settings folder; with none readable a default profile is made and
    // saved. A damaged file is skipped and kept; of two files with one id only one is loaded. A profile
    // read from a copy whose own file is damaged is saved to its own file, the damaged one kept beside it.
    static void init();
    static void makeNewUserFromName(const std::string& name);
    static void moveToNext();
    static void moveToPrev();
    // Every profile, in list order.
    static void saveUserDetails();
    static void recalculateScores();
    // The id a new profile takes: above every id loaded and every number in a "User..." file name seen,
    // or, when that would pass the last id, the lowest id that none of them holds.
    static int nextFreeId();

    // Tells the player, once a run, that the current profile cannot be saved to `path`: otherwise only the log
    // would know that the progress is lost at the end of the run.
    static void tellProgressCannotBeKept(const std::string& path);

    // Called whenever another profile becomes current, the first one at init too (the achievements rebuild
    // themselves from it).
    static void setCurrentUserChanged(std::function<void()> changed);

    // Back to no profiles at all.
    static void reset();
};
