// The machine of the tune level: it plays the first notes of a tune on the bells, one more each round, and
// listens while the workers ring them back. A wrong note replays the round; a whole tune raises that
// tune's dish, and after the third the level is won. It lives at the end of the scenery's background and
// draws nothing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "level/buildings/tBuildingMeloBot.h"
#include "level/scenery/tSceneryObject.h"

class tLevel;

constexpr int MELODIZER_WAITING = 1;
constexpr int MELODIZER_WRONG = 2;
constexpr int MELODIZER_TUNE_COMPLETE = 4;
constexpr int MELODIZER_PLAYING = 5;
constexpr int MELODIZER_FINISHED = 6;

class tMelodizer : public tSceneryObject, public tBellListener {
public:
    static constexpr int kTuneCount = 3;
    static constexpr float kTickMs = 500;             // between two notes played back
    static constexpr int kLeadInTicks = 6;            // before the first note of a playback
    static constexpr float kCompletionWaitMs = 8000;  // after a whole tune, before the next

    std::array<std::string, kTuneCount + 1> tunes;  // 1 to 3 used
    std::string melody;                             // the notes rung so far this round
    int currentTune = 1;                            // 4 after the last
    int currentNote = 0;                            // the notes of this round (one less while it is played back)
    tLevel* level = nullptr;
    float noteTime = 0;   // ms
    int notePlaying = 1;  // 1-based: the next note of the tune to play back
    int state = MELODIZER_PLAYING;
    int pauseMoments = 0;
    int completionSong = 0;

    static std::shared_ptr<tMelodizer> initSelf(tLevel* level);
    void initSelf2(tLevel* level);

    // Cuts from the tunes every note no bell of the level rings, with a log line, and passes over a tune
    // left without notes: the level can always be won. Called once the bells are in place.
    void checkBells();

    void doEvents() override;
    void draw(int) override {}
    void doEvents_Complete();
    void doEvents_finished();
    void doEvents_Normal() {}
    void doEvents_GotItWrong();
    void doEvents_Pause();

    // tBellListener
    bool waitingForNotes() const override { return state == MELODIZER_WAITING; }
    void updateNote(char note) override;

    const std::string& tune() const;

private:
    // Moves on past tunes without notes; after the last, the level is finished.
    void skipEmptyTunes();
};
