// The breaker board of the final level: five rows, each with a breaker on the left or right and its port on
// the left or right. The control panels flip the breakers, the master lever overloads the board; when every
// breaker sits on its port's side the overload blows one console (and a new layout is dealt), and once no
// console is left it destroys the machine mind and the level is won five seconds later. The machine says
// what happens in its speech bubble.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "level/scenery/tBreakerBoard.h"

class tLevel;

constexpr int BREAKER_CHOOSE_LAYOUT = 0;
constexpr int BREAKER_WAITING = 1;
constexpr int BREAKER_ACTIVATING = 2;
constexpr int BREAKER_FINISHING = 3;
constexpr int BREAKER_DONE = 4;

constexpr int BREAKER_LEFT = -1;
constexpr int BREAKER_RIGHT = 1;

class tCircuitBreaker : public tBreakerBoard {
public:
    static constexpr int kRows = 5;
    static constexpr float kX = 360;
    static constexpr float kY = 370;
    static constexpr float kJudgeMs = 2500;
    static constexpr float kFinishMs = 5000;

    tLevel* level = nullptr;  // the level that shows it
    // Entries 1 to 5 are the rows; BREAKER_LEFT or BREAKER_RIGHT.
    std::array<int, kRows + 1> breakers{};
    std::array<int, kRows + 1> connections{};
    float cbTimer = 0;  // ms
    int state = BREAKER_CHOOSE_LAYOUT;
    // Rows 1 to playableRows have a control panel; the rows past them are dealt joined, so a level with
    // too few panels can still be won.
    int playableRows = kRows;
    platform::ImageRef imgBacking, imgFixing, imgBlocks, imgPort, imgConnection;

    static std::shared_ptr<tCircuitBreaker> init3(tLevel* level);
    void initself(tLevel* level);

    void doEvents() override;
    void draw(int how) override;
    void doEvents_chooseLayout();
    void doEvents_normal() {}
    void doEvents_activate();
    void doEvents_finishing();

    bool takesSwitches() const override { return state == BREAKER_WAITING; }
    void switchBreaker(int row) override;
    void activate() override;

    // Whether the row's breaker sits on its port's side.
    bool rowJoined(int row) const { return breakers[row] == connections[row]; }
    bool allJoined() const;

private:
    void say(const std::string& textId, int maxTime);
    // The overload went through: the first standing console, else the mind.
    void overloadSucceeded();
    void finish();
};
