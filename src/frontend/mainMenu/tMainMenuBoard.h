// What every board of the main menu shares: it slides on screen, shows its buttons, slides off again and
// then hands over to the board its action names. Only one board is in charge at a time.
#pragma once

class tMainMenu;

constexpr int BOARD_ENTERING = 0;
constexpr int BOARD_SHOWN = 1;
constexpr int BOARD_LEAVING = 2;
constexpr int BOARD_HIDDEN = 3;

// What follows when a board has left: the board that enters next.
constexpr int BOARD_ACTION_NONE = 0;
constexpr int BOARD_ACTION_OPTIONS = 1;
constexpr int BOARD_ACTION_USERS = 2;
constexpr int BOARD_ACTION_MENU = 4;
constexpr int BOARD_ACTION_NEW_USER = 5;
constexpr int BOARD_ACTION_CHANGE_NAME = 6;

class tMainMenuBoard {
public:
    static constexpr float kMoveTimeMax = 700;

    explicit tMainMenuBoard(tMainMenu* menu) : parent(menu) {}
    virtual ~tMainMenuBoard() = default;

    // The slide or the buttons of the current state, then the buttons follow the board.
    void doEvents();
    virtual void draw() = 0;

    void enter();
    void leave(int nextAction);

    // How far on screen the board is: 0 off, 1 in its place.
    virtual void placeAt(float shown) = 0;
    // The centre x of a board that comes in from the right: off screen at 0, the screen's centre at 1.
    static float fromTheRight(float shown);

    tMainMenu* parent;  // not owned
    int state = BOARD_HIDDEN;
    int action = BOARD_ACTION_NONE;
    float moveTime = 0;
    float moveTimeMax = kMoveTimeMax;

protected:
    virtual void doEvents_buttons() = 0;
    virtual void doEvents_keepButtonsInPlace() = 0;
    // Every frame of the entering slide, and once when it has ended.
    virtual void whileEntering() {}
    virtual void entered() {}
    // The board that enters once this one has left.
    virtual int nextBoard() { return action; }

private:
    // One frame of a slide: true when it has ended (its time is up, or a click cut it short).
    bool slide(bool entering);
};
