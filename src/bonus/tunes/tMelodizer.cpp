/*
 * Teaches each tune in growing rounds: doEvents plays notes on a timer, then updateNote takes the
 * answers one at a time and decides whether the round goes on, fails or completes the tune. The
 * two share state, melody and currentNote, and updateNote ignores notes outside the waiting state.
 * checkBells belongs between initSelf and the first frame, since it rewrites the tunes that
 * playback and comparison both read. completionSong marks work already done, first for each
 * finished tune and then for the win.
 */
#include "bonus/tunes/tMelodizer.h"

#include <set>

#include "level/buildings/tBuildingAntennae.h"
#include "level/buildings/tBuildings.h"
#include "level/conversation/tConversation.h"
#include "level/panels/tEndOfLevelPanel.h"
#include "level/scenery/tEndingFireworks.h"
#include "level/scenery/tScenery.h"
#include "level/tLevel.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"

namespace {

// Every building of the level of kind K.
template <class K, class F>
void forEach(tLevel* level, F f) {
    if (!level || !level->buildings) return;
    // A copy: a building's own doings must not disturb the walk.
    const auto list = level->buildings->buildings;
    for (const auto& building : list)
        if (auto* one = dynamic_cast<K*>(building.get())) f(*one);
}

// tune returns a reference, so its answer for a number out of range needs an object that outlives
// the call.
const std::string kNoTune;

}  // namespace

std::shared_ptr<tMelodizer> tMelodizer::initSelf(tLevel* level) {
    auto machine = std::make_shared<tMelodizer>();
    machine->initSelf2(level);
    return machine;
}

void tMelodizer::initSelf2(tLevel* owner) {
    state = MELODIZER_PLAYING;
    level = owner;
    // Slot 0 is a filler, so that a tune's number is also its index and the id of its dish.
    tunes = {"", "GCFEDBG", "ECFDGAF", "BAFDGFEC"};
    currentTune = 1;
    melody.clear();
    notePlaying = 1;
    currentNote = 0;
    noteTime = 0;
    pauseMoments = 0;
    completionSong = 0;
}

const std::string& tMelodizer::tune() const {
    return currentTune >= 1 && currentTune <= kTuneCount ? tunes[currentTune] : kNoTune;
}

void tMelodizer::checkBells() {
    std::set<char> rung;
    forEach<tBuildingMeloBot>(level, [&](tBuildingMeloBot& bell) { rung.insert(bell.note); });
    std::set<char> missing;
    for (int t = 1; t <= kTuneCount; ++t) {
        std::string kept;
        // Without a bell for F, for example, "GCFEDBG" is kept as "GCEDBG", and the order of the
        // other notes stays. The set of missing notes gives one log line for each note, however
        // many tunes use it.
        for (char note : tunes[t]) {
            if (rung.count(note))
                kept += note;
            else
                missing.insert(note);
        }
        if (kept.empty() && !tunes[t].empty())
            bl::writelog("Tune " + std::to_string(t) +
                         " of the tune level has no bell to ring; it is passed over.");
        tunes[t] = kept;
    }
    for (char note : missing)
        bl::writelog(std::string("The tune level has no bell for the note ") + note +
                     "; its tunes are played without it.");
    skipEmptyTunes();
}

void tMelodizer::skipEmptyTunes() {
    while (currentTune <= kTuneCount && tunes[currentTune].empty()) ++currentTune;
    if (currentTune > kTuneCount) state = MELODIZER_FINISHED;
}

void tMelodizer::doEvents() {
    // Until the conversation is over no timer runs, so the first lead-in starts in full after it.
    if (!level || level->conversationState() != CONVERSATION_OVER) return;
    switch (state) {
        case MELODIZER_PLAYING:
            doEvents_Pause();
            break;
        case MELODIZER_WRONG:
            doEvents_GotItWrong();
            break;
        case MELODIZER_TUNE_COMPLETE:
            doEvents_Complete();
            break;
        case MELODIZER_FINISHED:
            doEvents_finished();
            break;
        default:
            doEvents_Normal();  // the notes come through updateNote
            break;
    }
}

void tMelodizer::doEvents_Pause() {
    noteTime += 1000 * g.gameDelta;
    if (noteTime < kTickMs) return;
    noteTime = 0;
    ++pauseMoments;
    // Ticks during the lead-in only count. The sixth one, about 3 s in, already plays the first
    // note, and from then on each tick plays one.
    if (pauseMoments < kLeadInTicks) return;
    const std::string& notes = tune();
    if (notePlaying >= 1 && notePlaying <= int(notes.size())) {
        const char letter = notes[size_t(notePlaying - 1)];
        forEach<tBuildingMeloBot>(level, [letter](tBuildingMeloBot& bell) {
            if (bell.note == letter) bell.activate();
        });
    }
    ++notePlaying;
    // A playback has currentNote + 1 notes. With currentNote 1, the first tick raises notePlaying
    // to 2 and the second to 3, which is 1 + 2, so two notes have sounded. currentNote then
    // becomes 2, the number of notes expected back.
    if (notePlaying != currentNote + 2) return;
    state = MELODIZER_WAITING;
    notePlaying = 1;
    pauseMoments = 0;
    ++currentNote;
    melody.clear();
}

void tMelodizer::updateNote(char note) {
    if (state != MELODIZER_WAITING) return;
    const std::string& notes = tune();
    melody += note;
    // The notes so far must be the beginning of the tune. In a round of two from "GCFEDBG", G
    // leaves the machine waiting and C completes the round, which starts the next playback; D
    // instead of C is wrong at once.
    if (notes.compare(0, melody.size(), melody) != 0 || melody.size() > notes.size())
        state = MELODIZER_WRONG;
    else if (int(melody.size()) == currentNote && currentNote < int(notes.size()))
        state = MELODIZER_PLAYING;
    // In the last round currentNote equals the tune's length, so the branch above does not start
    // another playback and this test ends the tune.
    if (melody == notes) state = MELODIZER_TUNE_COMPLETE;
}

void tMelodizer::doEvents_GotItWrong() {
    // currentNote was raised when the playback ended. Lowering it makes the next playback just as
    // long: from 3 it drops to 2, three notes sound, and it is 3 again.
    --currentNote;
    state = MELODIZER_PLAYING;
}

void tMelodizer::doEvents_Complete() {
    // The dish and the sound belong to the first frame of this state; the later frames only wait.
    if (completionSong == 0) {
        const int finished = currentTune;
        forEach<tBuildingAntennae>(level, [finished](tBuildingAntennae& dish) {
            if (dish.id == finished) dish.state = BUILDINGSTATE_BUILT;
        });
        completionSong = 1;
        soundLib::playASound("melobot" + std::to_string(currentTune), 0);
    }
    // The wait's time is kept: the next tune's first tick comes at once, so its lead-in is a tick shorter.
    noteTime += 1000 * g.gameDelta;
    if (noteTime <= kCompletionWaitMs) return;
    // Must be zero again before the machine can finish, since doEvents_finished does nothing while
    // it is set.
    completionSong = 0;
    ++currentTune;
    state = MELODIZER_PLAYING;
    currentNote = 0;
    melody.clear();
    // Comes after the state is set to playing, because it may replace that with finished when no
    // tune with notes is left.
    skipEmptyTunes();
}

void tMelodizer::doEvents_finished() {
    // The finished state stays for good and is visited each frame; the flag keeps the panel, music
    // and fireworks to one start.
    if (completionSong != 0 || !level) return;
    if (level->endLevelPanel) level->endLevelPanel->activate();
    completionSong = 1;
    level->levelState = LEVELSTATE_COMPLETE;
    soundLib::playMusic("completeFanfare", 0, 0);
    if (level->scenery) level->scenery->addForeground(tEndingFireworks::init2());
}
