/*
 * Makes, draws and starts the buttons of a board from two tables: kKinds, indexed by button kind,
 * says how a kind is won, opened and started, and kLooks, indexed by look, names its pictures. The
 * factory methods all go through make, which settles the look once from the current profile, so a
 * button does not change when the profile does. A click leads to start, which only sets globals;
 * the change of g.gameState is what leaves the map.
 */
#include "frontend/worldMap/tLevelSelectButton.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tFonts.h"
#include "shell/tImages.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

namespace {

// Score and merit of one thing in a profile; 0 for a number the profile does not hold.
template <size_t N>
int entry(const std::array<int, N>& values, int number) {
    return number >= 0 && number < int(N) ? values[size_t(number)] : 0;
}

// A score above 0 means won; the merit then chooses between wood, silver and gold.
struct Result {
    int score;
    int merit;
};

// What sets one kind of button apart from another. The functions capture nothing, so plain
// function pointers can hold them.
struct ButtonKind {
    const char* captionId;  // null: the number itself
    const char* font;
    Result (*result)(const tUser& user, int number);  // null: never won (films)
    bool (*open)(const tUser& user, int number);      // before it is won
    void (*start)(int number);
};

// Bonus n starts the state at index n - 1, so bonus 1 starts STATE_AIRSHIP_INIT. BONUS_LEVELS must
// not exceed the number of entries here.
const int kBonusStates[] = {STATE_AIRSHIP_INIT, STATE_SIGNALLER_INIT, STATE_FISH_INIT,
                            STATE_BINARY_CALCULATOR_INIT, STATE_FINAL_BONUS_INIT};

// The rows must stay in the order of the LEVEL_BUTTON_ constants, since a button's kind is used
// directly as the index.
const ButtonKind kKinds[] = {
    // LEVEL_BUTTON_LEVEL
    {nullptr, "standard.36",
     [](const tUser& u, int n) {
         return Result{entry(u.levelScores, n), entry(u.levelMerits, n)};
     },
     [](const tUser& u, int n) { return n == 1 || entry(u.levelScores, n - 1) > 0; },
     [](int n) {
         g.currentLevelNumber = n;
         g.gameState = STATE_LEVEL_INIT;
     }},
    // LEVEL_BUTTON_BONUS: the board makes it only once the area's last level is won.
    {"[LevelSelect_BonusLevel]", "standard.12",
     [](const tUser& u, int n) {
         return Result{entry(u.BonusScores, n), entry(u.BonusMerits, n)};
     },
     [](const tUser&, int) { return true; },
     [](int n) {
         // The bonus level sees the bonus number, so its skip button leads back to the map.
         g.currentLevelNumber = n;
         // The range check keeps the index inside kBonusStates; any other number falls back to
         // starting a campaign level.
         g.gameState = n >= 1 && n <= BONUS_LEVELS ? kBonusStates[n - 1] : STATE_LEVEL_INIT;
     }},
    // LEVEL_BUTTON_CHALLENGE
    {"[LevelSelect_ChallengeLevel]", "standard.12",
     [](const tUser& u, int n) {
         return Result{entry(u.challengeLevelScores, n), entry(u.challengeLevelMerits, n)};
     },
     [](const tUser& u, int n) { return entry(u.levelScores, tLevelSelectButton::getLevelTest(n)) >= 1; },
     [](int n) {
         g.currentLevelNumber = n;
         g.currentChallengeNumber = n;
         g.gameState = STATE_CHALLENGE_INIT;
     }},
    // LEVEL_BUTTON_FILM: a replay leaves storyboardInFlow alone, so it returns to the map.
    {"[LevelSelect_Movie]", "standard.12", nullptr, [](const tUser&, int) { return true; },
     [](int n) {
         g.currentLevelNumber = n;
         g.currentStoryboardNumber = n;
         g.gameState = STATE_STORYBOARD_INIT;
     }},
};

struct LookImages {
    const char* face;
    const char* status;  // null: none
};
// The rows must stay in the order of the LEVEL_LOOK_ constants, because make indexes the table
// with the look.
const LookImages kLooks[] = {
    {nullptr, nullptr},                                          // LEVEL_LOOK_LOCKED
    {"levelSelect.button.blue", nullptr},                        // LEVEL_LOOK_OPEN
    {"levelSelect.button.wood", "levelSelect.button.tick"},      // LEVEL_LOOK_WOOD
    {"levelSelect.button.silver", "levelSelect.button.star.1"},  // LEVEL_LOOK_SILVER
    {"levelSelect.button.gold", "levelSelect.button.star.2"},    // LEVEL_LOOK_GOLD
    {"levelSelect.button.blue", "levelSelect.button.film"},      // LEVEL_LOOK_FILM
};

// Offset of the tick, stars or film picture from the button's own position.
constexpr float kStatusX = 25;
constexpr float kStatusY = 35;

}  // namespace

int tLevelSelectButton::lookFor(int kind, int number, const tUser* user) {
    const ButtonKind& k = kKinds[kind];
    // Tested before the profile, so films look the same and can be clicked even when there is no
    // profile.
    if (!k.result) return LEVEL_LOOK_FILM;
    if (!user) return LEVEL_LOOK_LOCKED;
    const Result result = k.result(*user, number);
    // Relies on wood, silver and gold being consecutive. A merit of 1 gives 2 + 1 = 3, silver; a
    // merit of 5 is clamped to 2 and gives gold, so the look cannot run into the film's.
    if (result.score > 0) return LEVEL_LOOK_WOOD + std::clamp(result.merit, 0, 2);
    // Reached only for something not yet won. Level 1 is open from the start, level 8 once level 7
    // has a score, and challenge 3 once level 15 (5 * 3) has one.
    return k.open(*user, number) ? LEVEL_LOOK_OPEN : LEVEL_LOOK_LOCKED;
}

// The kind must be one of the four LEVEL_BUTTON_ constants, as it indexes kKinds unchecked.
std::shared_ptr<tLevelSelectButton> tLevelSelectButton::make(int kind, float x, float y, int number) {
    auto button = std::make_shared<tLevelSelectButton>();
    const ButtonKind& k = kKinds[kind];
    button->kind = kind;
    button->levelNumber = number;
    button->look = lookFor(kind, number, tUsers::currentUser.get());
    const LookImages& images = kLooks[button->look];
    // A locked look has no face of its own and borrows the blue one, though draw never shows it.
    // The text is left empty here and chosen below by kind.
    button->setUp(x, y, images.face ? images.face : "levelSelect.button.blue", "", k.font);
    if (images.status) button->statusImage = tImages::getImage(images.status);
    if (kind == LEVEL_BUTTON_FILM && number == kStoryEnding)
        button->txt = tss::gettxt("[LevelSelect_Ending]");
    else if (kind == LEVEL_BUTTON_CHALLENGE)
        button->txt = tss::gettxt(k.captionId) + std::to_string(number);
    else
        button->txt = k.captionId ? tss::gettxt(k.captionId) : std::to_string(number);
    // The disabled state is what makes draw skip the button.
    if (button->look == LEVEL_LOOK_LOCKED) button->state = BUTTON_DISABLED;
    return button;
}

std::shared_ptr<tLevelSelectButton> tLevelSelectButton::newLevelButton(float x, float y, int level) {
    return make(LEVEL_BUTTON_LEVEL, x, y, level);
}

std::shared_ptr<tLevelSelectButton> tLevelSelectButton::newBonusButton(float x, float y, int bonus) {
    return make(LEVEL_BUTTON_BONUS, x, y, bonus);
}

std::shared_ptr<tLevelSelectButton> tLevelSelectButton::newChallengeButton(float x, float y, int challenge) {
    return make(LEVEL_BUTTON_CHALLENGE, x, y, challenge);
}

std::shared_ptr<tLevelSelectButton> tLevelSelectButton::newFilmButton(float x, float y, int story) {
    return make(LEVEL_BUTTON_FILM, x, y, story);
}

void tLevelSelectButton::start() const {
    kKinds[kind].start(levelNumber);
}

void tLevelSelectButton::drawCaption(float x, float y) const {
    // A caption wider than the button's face, less a margin either side, is narrowed to it.
    const float room = float(platform::ImageWidth(img)) - 2 * kCaptionMargin;
    const float width = tFonts::getTextWidth2(txt, fName);
    // With a face 120 wide the room is 120 - 2 * 12 = 96, so a caption 128 wide is scaled to 0.75.
    // Shorter captions are never stretched, and a face too small to leave any room leaves the
    // scale at 1.
    const float narrowing = width > room && room > 0 ? room / width : 1.0f;
    // Only the width is scaled, so the letters keep their height. The scale is put back
    // afterwards, or whatever is drawn next would be narrowed too.
    platform::SetScale(narrowing, 1);
    tFonts::drawtxtButton(txt, x, y, fName);
    platform::SetScale(1, 1);
}

void tLevelSelectButton::draw() {
    if (state == BUTTON_DISABLED) return;
    const float d = float(dropShaddowAmount);
    // A pressed button is drawn where its shadow would lie and casts none, so it seems to sink in.
    if (state == BUTTON_PRESSED) {
        platform::DrawImage(img, dx + d, dy + d);
        if (statusImage) platform::DrawImage(statusImage, dx + kStatusX + d, dy + kStatusY + d);
        drawCaption(dx + d, dy + d);
        return;
    }
    // The shadow is the face itself drawn in black, shifted by d. White must be set again before
    // the real face, which would otherwise come out black as well.
    platform::SetColor(0, 0, 0);
    platform::DrawImage(img, dx + d, dy + d);
    platform::SetColor(255, 255, 255);
    platform::DrawImage(img, dx, dy);
    if (statusImage) platform::DrawImage(statusImage, dx + kStatusX, dy + kStatusY);
    drawCaption(dx, dy);
}
