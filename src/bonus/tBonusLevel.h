// The frame every bonus level shares: a level world played through the workers, read from the bonus
// level's fixed script, with one machine that alone can win it, a skip button that slides in once the
// opening scene is over, and the bonus result panel. A bonus level kind derives from it, adds its machine
// (addMachine) and says how it differs in values; the airship level also runs a frame of its own.
#pragma once

#include <memory>

#include "bonus/bonusKinds.h"
#include "level/panels/tLevelTime.h"
#include "level/tLevel.h"

class TQuorvinTween;

class tBonusLevel : public tLevel {
public:
    std::shared_ptr<tButton> skipButton;
    // Drives the skip button's y; null until the level's opening scene is over.
    std::shared_ptr<TQuorvinTween> skipButtonY;
    const tBonusKind* bonus = nullptr;

    ~tBonusLevel() override;

    // Builds the level of bonus `number` in the order the machine levels share.
    void init(int number) override;
    void doEvents() override;
    void draw() override;
    // The fixed script of the bonus level; without it the level runs empty and can be left by skip or menu.
    void loadLevelData() override;
    virtual void skipButtonEvents();

protected:
    // What the kinds do differently in values.
    virtual int clockSide() const { return CLOCK_SIDE_RIGHT; }
    virtual float menuButtonX() const { return 770; }
    // Called first in init: the tune the level starts with (left as it is by default).
    virtual void startMusic() {}
    // The machine, put into the scenery's lists.
    virtual void addMachine() {}
    // Called once the machine is in place.
    virtual void machineAdded() {}
    // Drawn over the level world, under the buttons and the clock.
    virtual void drawOverWorld() {}

    // Looks up the kind row of bonus `number` (the level's number is the bonus number), reads the script
    // and makes the scenery and the level world.
    void makeLevel(int number);
    void makeButtonsAndPanels();
    // The first frame's time step starts now, with no click left over.
    void startFirstFrame();
    // The goals run only when the script gave some: the machine wins a bonus level, and an empty goal list
    // would count as met in the first frame.
    void doEvents_targets() override;
    // The end of every frame: the skip button, the result panel and, while that is hidden, the menu.
    void doEvents_leave();
    // The opening scene and the two panels, drawn over everything.
    void drawPanels();
    // The pause menu opens also while the opening scene runs.
    bool menuOpensDuringConversation() const override { return true; }
    // The skip button's click: the campaign's way on after this bonus level, or back to the world map when
    // the level was started from its board.
    void skip();
    void leaveUnplayable() override;
};
