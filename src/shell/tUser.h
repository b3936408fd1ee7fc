// One player's profile: the name, the best score and merit of every campaign, bonus and challenge level,
// the story screens, totems and achievement progress. Each profile is one file "User<id>.txt" (English) or
// "User<id>.xml" in the settings folder, always replaced whole.
#pragma once

#include <array>
#include <memory>
#include <string>

constexpr int CAMPAIGN_LEVELS = 75;
constexpr int BONUS_LEVELS = 5;
constexpr int CHALLENGE_LEVELS = 15;
constexpr int STORYBOARDS = 7;
constexpr int TOTEMS = 5;
constexpr int ACHIEVEMENT_SLOTS = 29;

// The best score a profile keeps for one level: far above what any level gives, and low enough that the
// scores of every level add up within an int. A stored score above it cannot be, and reads as none.
constexpr int HIGHEST_LEVEL_SCORE = 10'000'000;
// A merit is 0 (bronze), 1 (silver) or 2 (gold).
constexpr int HIGHEST_MERIT = 2;
// Profile ids run from 0 to this; one more is still a number, so a new id can always follow the highest.
constexpr int HIGHEST_PROFILE_ID = 2'147'483'646;

class tUser {
public:
    std::string name = "PlayerName";
    int id = 0;
    int seenIntro = 0;
    int nextLevel = 1;
    // Index 0 of every array is never stored in a file.
    std::array<int, CAMPAIGN_LEVELS + 1> levelScores{};
    std::array<int, CAMPAIGN_LEVELS + 1> levelMerits{};
    std::array<int, BONUS_LEVELS + 1> BonusScores{};
    std::array<int, BONUS_LEVELS + 1> BonusMerits{};
    std::array<int, STORYBOARDS + 1> storyboards{};
    std::array<int, CHALLENGE_LEVELS + 1> challengeLevelScores{};
    std::array<int, CHALLENGE_LEVELS + 1> challengeLevelMerits{};
    std::array<int, TOTEMS + 1> totem{};
    std::array<int, ACHIEVEMENT_SLOTS + 1> achievements{};
    std::array<int, ACHIEVEMENT_SLOTS + 1> achievementCounter{};

    // Derived, never stored.
    int score = 0;
    int percentageComplete = 0;
    int merits = 0;
    std::string rating;
    int achievementCount = 0;

    void reCalculateScore();
    void updateRating();

    // Reads settingsFolder + fileName. Null when the file is not a profile of a format read in this language,
    // or when it is damaged (unreadable, empty, cut short, binary, without an id a profile can have); a
    // damaged file is logged and left as it is.
    static std::shared_ptr<tUser> userFromFileName(const std::string& fileName);
    // Writes the profile's file in the format of the current language, replacing the old file only once the
    // new one is whole on disk. False (and a log line) when that failed; the old file then stays.
    bool saveUser() const;

    // The file this profile is saved to: "User" + id + ".txt" or ".xml".
    std::string fileName() const;
    // The profile in the text format, as saveUser writes it in English.
    std::string toText() const;
    // Control characters taken out, so that a name is always one line of a profile.
    static std::string cleanName(const std::string& name);
};

using tUserRef = std::shared_ptr<tUser>;
