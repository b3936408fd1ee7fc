/*
 * Loads the sound table into two lists and plays its entries on a fixed set of channels. init must
 * run first, since it allocates the channels and fills the lists that findSound and findMusic
 * search. Effects share a pool and take whichever channel is free, while music has one channel and
 * remembers the current tune so that a repeated request does not restart it. doEvents runs each
 * frame to follow the window's pause state, apply the volume settings and advance the steam timer.
 */
#include "shell/soundLib.h"

#include <vector>

#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "shell/tss.h"

std::list<std::shared_ptr<tQuorvinSound>> soundLib::soundList;
std::list<std::shared_ptr<tQuorvinTune>> soundLib::tuneList;
std::array<platform::ChannelRef, SOUND_EFFECT_CHANNELS> soundLib::effectChannels;
platform::ChannelRef soundLib::specialChannel;
platform::ChannelRef soundLib::musicChannel;
std::string soundLib::currentTuneId;
int soundLib::soundPaused = 0;
float soundLib::steamSoundTimer = 0;

namespace {

const char* const kSoundTable = "sound.ini";
const char* const kSoundFolder = "zip::sData.dat//sound/";
const char* const kSteamSound = "steamPipe";
constexpr float kSteamGapMillis = 8000;
constexpr int kPlayOnce = 0;
constexpr int kPlayLooping = 1;

// Every channel that pauses with the window: the music, the special channel and the effects.
template <typename Action>
void forEveryChannel(Action action) {
    action(soundLib::musicChannel);
    action(soundLib::specialChannel);
    for (const auto& channel : soundLib::effectChannels) action(channel);
}

}  // namespace

// --- table entries ------------------------------------------------------------------------------

std::shared_ptr<tQuorvinSound> tQuorvinSound::init(const std::string& id, const std::string& file, int loop) {
    auto entry = std::make_shared<tQuorvinSound>();
    entry->id = id;
    entry->filename = file;
    // Any other loop value leaves the sound null, so the entry is logged as not loaded and
    // playASound skips it.
    if (loop == kPlayOnce) entry->sound = platform::LoadSound(file, 0);
    if (loop == kPlayLooping) entry->sound = platform::LoadSound(file, platform::kSoundLoop);
    if (entry->sound)
        entry->loaded = 1;
    else
        bl::writelog("Could not load sound " + file);
    return entry;
}

std::shared_ptr<tQuorvinTune> tQuorvinTune::init(const std::string& id, const std::string& file, int preload,
                                                 int loop) {
    auto entry = std::make_shared<tQuorvinTune>();
    entry->id = id;
    entry->filename = file;
    entry->loop = loop;
    // A failed preload is only logged. The entry still joins the table, and playMusic tries to
    // load it again when it is asked for.
    if (preload == 1 && !entry->load()) bl::writelog("Could not load song " + file);
    return entry;
}

bool tQuorvinTune::load() {
    // Tunes are streamed, unlike the effects, and the loop choice is fixed into the sound here, so
    // changing loop later needs another load.
    int flags = platform::kSoundStreamed | (loop == 1 ? platform::kSoundLoop : 0);
    sound = platform::LoadSound(filename, flags);
    loaded = 1;
    return sound != nullptr;
}

// --- the table ----------------------------------------------------------------------------------

std::string soundLib::getFolder() {
    return kSoundFolder;
}

void soundLib::init() {
    std::string caption = tss::gettxt("[ss_loadingSound]");
    bl::writelog("setting up sound channels.");
    bl::writelog("Audio Driver is " + platform::AudioDriverName());

    // Allocated before the table is read, so the channels exist even when the table is missing and
    // init returns early.
    for (auto& channel : effectChannels) channel = platform::AllocChannel();
    musicChannel = platform::AllocChannel();
    specialChannel = platform::AllocChannel();
    soundList.clear();
    tuneList.clear();

    bl::writelog("preparing sound database.");
    platform::StreamRef stream;
    if (platform::FileType(kSoundTable) == platform::FILETYPE_FILE) stream = platform::ReadFile(kSoundTable);
    if (!stream) {
        platform::Notify(std::string("Could not load sound file: ") + kSoundTable + " - is this missing?");
        bl::writelog(std::string("Could not load sound file: ") + kSoundTable + "; the game goes on silent.");
        // Both lists are empty at this point, so later lookups find nothing and play requests end
        // quietly.
        return;
    }
    // The whole table is read before any sound is loaded, because the loading screen needs the
    // line total to show progress.
    std::vector<std::string> lines;
    while (!stream->eof()) lines.push_back(stream->readLine());
    stream->close();
    const int total = int(lines.size());

    bl::writelog("Loading Sounds.");
    int done = 0;
    for (const std::string& line : lines) {
        ++done;
        // Blank lines and lines starting with an apostrophe are skipped, but they were already
        // counted in done, so progress still ends at the total.
        if (!line.empty() && line[0] != '\'') {
            if (bl::findCommand("loadsound", line)) {
                // Arguments are the id, the file inside the sound folder and the loop value; a
                // loadmusic line has a preload value before its loop value.
                soundList.push_back(tQuorvinSound::init(bl::getArg(line, 1), kSoundFolder + bl::getArg(line, 2),
                                                        bl::toInt(bl::getArg(line, 3))));
            } else if (bl::findCommand("loadmusic", line)) {
                tuneList.push_back(tQuorvinTune::init(bl::getArg(line, 1), kSoundFolder + bl::getArg(line, 2),
                                                      bl::toInt(bl::getArg(line, 3)),
                                                      bl::toInt(bl::getArg(line, 4))));
            }
        }
        drawLoadingScreen(done, total, caption);
    }

    setVolumes();
    bl::writelog("finished setting up sound.");
}

// A linear search that ignores case. If an id is listed twice, the first entry wins.
std::shared_ptr<tQuorvinSound> soundLib::findSound(const std::string& id) {
    for (const auto& entry : soundList)
        if (bl::sameIgnoringCase(entry->id, id)) return entry;
    return nullptr;
}

std::shared_ptr<tQuorvinTune> soundLib::findMusic(const std::string& id) {
    for (const auto& entry : tuneList)
        if (bl::sameIgnoringCase(entry->id, id)) return entry;
    return nullptr;
}

// --- effects ------------------------------------------------------------------------------------

void soundLib::playASound(const std::string& id, int useSpecial) {
    for (const auto& channel : effectChannels) {
        // A channel that was never allocated is passed over like a busy one, so after reset this
        // plays nothing.
        if (!channel || platform::ChannelPlaying(channel)) continue;
        auto effect = findSound(id);
        if (effect && effect->loaded)
            platform::PlaySound(effect->sound, useSpecial == 1 ? specialChannel : channel);
        // Leaves after the first free channel even if the id is unknown; without this the effect
        // would start on every free channel.
        return;
    }
}

void soundLib::stopAllSounds() {
    // Leaves the special channel and the music playing; those have their own stop calls.
    for (const auto& channel : effectChannels)
        if (channel) platform::StopChannel(channel);
}

void soundLib::stopSpecialChannel() {
    if (specialChannel) platform::StopChannel(specialChannel);
}

void soundLib::steamSpecial() {
    if (steamSoundTimer < kSteamGapMillis) return;
    // Restarted before the request is made, so a sound dropped because the channels are busy also
    // waits out the full gap.
    steamSoundTimer = 0;
    playASound(kSteamSound, 0);
}

// --- music --------------------------------------------------------------------------------------

std::string soundLib::areaTune(int sceneryStyle, int levelNumber) {
    switch (sceneryStyle) {
        case LEVELSTYLE_FOREST:
            return "DuzovuzeInTheForest";
        case LEVELSTYLE_FOREST2:
            return "DuzoConga";
        case LEVELSTYLE_WATERFALL:
            return "ThoughtfullWaterfall";
        case LEVELSTYLE_TEMPLE:
            return "SkyChip";
        case LEVELSTYLE_TEMPLEBOTTOM:
            return "IslandEngine";
        case LEVELSTYLE_SEA:
            // Level 35 still gets the quiet tune; level 36 is the first with the other.
            return levelNumber >= 36 ? "TheCoralMan" : "QuietUnderwater";
        case LEVELSTYLE_CAVES:
            return "UnknownUnderground";
        case LEVELSTYLE_SPACE:
            // Both ends count: levels 60 and 77 get the first tune, 59 and 78 the second.
            return levelNumber >= 60 && levelNumber <= 77 ? "BouncySpace" : "AsteroidsSometimesFall";
        default:
            return "";
    }
}

void soundLib::playMusic(const std::string& id, int sceneryStyle, int levelNumber) {
    // Compared before the area choice: a level asking for its area tune always restarts it, even
    // when nothing plays and no tune is current.
    if (!id.empty() && id == currentTuneId) return;
    std::string tuneId = id.empty() ? areaTune(sceneryStyle, levelNumber) : id;
    if (musicChannel) platform::StopChannel(musicChannel);
    // Silence is no tune: forgetting the old one lets the same tune start again later.
    currentTuneId = tuneId;
    if (tuneId.empty()) return;

    auto tune = findMusic(tuneId);
    if (!tune) return;
    // A tune that was not preloaded is loaded here once and kept in its entry, so later plays
    // reuse it.
    if (!tune->sound && !tune->load()) return;
    platform::PlaySound(tune->sound, musicChannel);
}

void soundLib::stopMusic() {
    if (musicChannel) platform::StopChannel(musicChannel);
    // Without this, playMusic would take the stopped tune for the current one and refuse to start
    // it again.
    currentTuneId.clear();
}

// --- every frame --------------------------------------------------------------------------------

void soundLib::setVolumes() {
    // A setting of 7 gives a channel volume of 0.7, and 10 gives 1.
    float effects = float(g.soundVolume) / 10.0f;
    float music = float(g.musicVolume) / 10.0f;
    for (const auto& channel : effectChannels)
        if (channel) platform::SetChannelVolume(channel, effects);
    if (specialChannel) platform::SetChannelVolume(specialChannel, effects);
    if (musicChannel) platform::SetChannelVolume(musicChannel, music);
}

void soundLib::doEvents() {
    if (platform::AppSuspended()) {
        // The flag makes pausing and resuming happen once per change of the window's state, not on
        // every frame.
        if (soundPaused == 0) {
            forEveryChannel([](const platform::ChannelRef& channel) {
                if (channel) platform::PauseChannel(channel);
            });
            soundPaused = 1;
        }
    } else if (soundPaused == 1) {
        forEveryChannel([](const platform::ChannelRef& channel) {
            if (channel) platform::ResumeChannel(channel);
        });
        soundPaused = 0;
    }
    // Applied every frame, so a changed volume setting is heard without its own call.
    setVolumes();
    // Game time in seconds becomes milliseconds: a step of 0.02 adds 20, so the 8000 gap takes 400
    // such frames.
    steamSoundTimer += 1000.0f * g.gameDelta;
}

void soundLib::reset() {
    // Channels are stopped while their references are still held; once those are dropped below,
    // nothing here could reach them.
    forEveryChannel([](const platform::ChannelRef& channel) {
        if (channel) platform::StopChannel(channel);
    });
    for (auto& channel : effectChannels) channel.reset();
    specialChannel.reset();
    musicChannel.reset();
    soundList.clear();
    tuneList.clear();
    currentTuneId.clear();
    soundPaused = 0;
    steamSoundTimer = 0;
}
