// A bell of the bell level: "melobot_" and its note letter. The machine that plays the tunes rings it, and
// so does a worker sent to it, whose ring the machine hears as a note; it swings once, a second, each time.
// It hangs low, so its buttons sit lower, and they show only while the machine waits for notes.
#pragma once

#include <memory>

#include "level/buildings/tBuilding.h"

class tSceneryObject;

// The machine the bells ring for, found among the scenery's background objects.
class tBellListener {
public:
    virtual ~tBellListener() = default;
    // Whether rung notes count now: the bells take workers only then.
    virtual bool waitingForNotes() const = 0;
    // A worker rang a bell of `note`.
    virtual void updateNote(char note) = 0;
};

class tBuildingMeloBot : public tBuilding {
public:
    static constexpr int kStandFrame = 0;
    static constexpr int kBellFrame = 1;

    char note = 0;        // the note letter, upper case
    float swingTime = 0;  // ms into the swing
    float swingTimeMax = 1000;
    float swingAngle = 0;  // degrees
    float bellMaxAngle = 60;

    using tBuilding::tBuilding;

    void init_final() override;
    void loadFromScript(const tScript& script, const tScriptCommand& command) override;
    void doEvents_buttons() override;
    void draw_buttons() override;
    void draw_specific() override;
    // Ringing: one full swing, then at rest again.
    void doEvents_other() override;
    // At rest: finds the machine while it has none.
    void doEvents_doProduction() override;
    void rebuilding_otherTasks() override {}
    int production_workerFinished(tWorker* worker) override;
    // Rings the bell: it swings and sounds its note.
    void activate();
    // The machine it rings for; null until it has been found (or in a level without one).
    tBellListener* melodizer() const;

private:
    std::weak_ptr<tSceneryObject> melodizerObject;
    bool takesWorkers() const;
};
