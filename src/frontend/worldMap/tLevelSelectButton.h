// A button of an area's board: a campaign level, a bonus level, a challenge or a story film. Its face shows
// what the current profile has done there (blue: open, not yet won; wood, silver, gold by the merit won,
// with a tick or stars), and a locked one is neither drawn nor clickable. A click starts what the button's
// kind starts.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"
#include "shell/tButton.h"

class tUser;

constexpr int LEVEL_BUTTON_LEVEL = 0;
constexpr int LEVEL_BUTTON_BONUS = 1;
constexpr int LEVEL_BUTTON_CHALLENGE = 2;
constexpr int LEVEL_BUTTON_FILM = 3;

// The looks of a button.
constexpr int LEVEL_LOOK_LOCKED = 0;
constexpr int LEVEL_LOOK_OPEN = 1;
constexpr int LEVEL_LOOK_WOOD = 2;
constexpr int LEVEL_LOOK_SILVER = 3;
constexpr int LEVEL_LOOK_GOLD = 4;
constexpr int LEVEL_LOOK_FILM = 5;

class tLevelSelectButton : public tButton {
public:
    static constexpr int kStoryEnding = 6;

    static std::shared_ptr<tLevelSelectButton> newLevelButton(float x, float y, int level);
    static std::shared_ptr<tLevelSelectButton> newBonusButton(float x, float y, int bonus);
    static std::shared_ptr<tLevelSelectButton> newChallengeButton(float x, float y, int challenge);
    static std::shared_ptr<tLevelSelectButton> newFilmButton(float x, float y, int story);
    // The campaign level whose score opens a challenge.
    static int getLevelTest(int challenge) { return 5 * challenge; }

    // What a button of this kind and number looks like for a profile (none: locked).
    static int lookFor(int kind, int number, const tUser* user);

    void draw() override;
    // Sets the globals that start what the button stands for.
    void start() const;

    int kind = LEVEL_BUTTON_LEVEL;
    int levelNumber = 0;
    int look = LEVEL_LOOK_LOCKED;
    platform::ImageRef statusImage;

private:
    static constexpr float kCaptionMargin = 12;  // the face's clear edge and its rounded corners

    static std::shared_ptr<tLevelSelectButton> make(int kind, float x, float y, int number);
    void drawCaption(float x, float y) const;
};

using tLevelSelectButtonRef = std::shared_ptr<tLevelSelectButton>;
