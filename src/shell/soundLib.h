// All of the game's sound: the effects and tunes listed in "sound.ini", fifteen channels for
// effects, one special channel for long effects that must be stoppable on their own, and the
// music channel. Everything pauses while the game window is inactive.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>

#include "platform/audio.h"

// One sound effect of the table.
class tQuorvinSound {
public:
    std::string id;
    int loaded = 0;
    platform::SoundRef sound;
    std::string filename;

    // loop 0 loads a sound that plays once, 1 a looping one; any other value loads nothing.
    static std::shared_ptr<tQuorvinSound> init(const std::string& id, const std::string& file, int loop);
};

// One music tune of the table; a tune not preloaded is loaded on its first play.
class tQuorvinTune {
public:
    std::string id;
    int loaded = 0;
    platform::SoundRef sound;
    std::string filename;
    int loop = 0;

    static std::shared_ptr<tQuorvinTune> init(const std::string& id, const std::string& file, int preload,
                                              int loop);
    // Loads the tune now (looping when `loop` is 1); false when that gave no sound.
    bool load();
};

constexpr int SOUND_EFFECT_CHANNELS = 15;

// The scenery styles that choose an area tune when a level names no music.
constexpr int LEVELSTYLE_FOREST = 1;
constexpr int LEVELSTYLE_FOREST2 = 2;
constexpr int LEVELSTYLE_WATERFALL = 3;
constexpr int LEVELSTYLE_TEMPLE = 4;
constexpr int LEVELSTYLE_TEMPLEBOTTOM = 5;
constexpr int LEVELSTYLE_SEA = 6;
constexpr int LEVELSTYLE_CAVES = 7;
constexpr int LEVELSTYLE_SPACE = 8;

struct soundLib {
    static std::list<std::shared_ptr<tQuorvinSound>> soundList;
    static std::list<std::shared_ptr<tQuorvinTune>> tuneList;
    static std::array<platform::ChannelRef, SOUND_EFFECT_CHANNELS> effectChannels;
    static platform::ChannelRef specialChannel;
    static platform::ChannelRef musicChannel;
    // The ID last asked of playMusic; empty at start and whenever the music was stopped.
    static std::string currentTuneId;
    static int soundPaused;
    static float steamSoundTimer;

    // Allocates the channels and reads "sound.ini" behind the loading screen.
    static void init();
    // Plays an effect on the first free effect channel, or on the special channel when useSpecial
    // is 1 (which still needs a free effect channel). Dropped when every channel is busy.
    static void playASound(const std::string& id, int useSpecial);
    // Plays a tune; an empty id picks the area tune of the scenery style and level number.
    static void playMusic(const std::string& id, int sceneryStyle, int levelNumber);
    // The area tune of a style and level number; empty for a style without one.
    static std::string areaTune(int sceneryStyle, int levelNumber);
    static std::shared_ptr<tQuorvinSound> findSound(const std::string& id);
    static std::shared_ptr<tQuorvinTune> findMusic(const std::string& id);
    static void setVolumes();
    static void stopAllSounds();
    static void stopSpecialChannel();
    static void stopMusic();
    // Once per frame: pause or resume with the window, apply the volumes, run the steam timer.
    static void doEvents();
    // The broken pipes' venting sound, at most once per 8 seconds however often it is asked for.
    static void steamSpecial();

    // Where the table's files are read from: the sound archive.
    static std::string getFolder();

    // Stops every channel and goes back to the empty table of a fresh start.
    static void reset();
};
