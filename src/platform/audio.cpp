// Sounds and channels over SDL_mixer. An effect keeps its file until it is first played and is then
// decoded whole into a mixer chunk in the device's format (turning 22 kHz mono into the device's
// format is the costly part, and most effects are never heard in a run); a streamed sound (a tune)
// stays compressed in memory and plays on the mixer's single music stream, so the channel that last
// started one speaks for the music. Without a device every call falls through silently.
// A sound that does not loop is over once its length has passed on the game's clock (paused time not
// counted), even while the mixer still holds a little of it: the game and its tests see sounds end
// on the clock they run on.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/platform_state.h"
#include "platform/sound_header.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace platform {

using detail::AudioChannels;
using detail::AudioDevice;
using detail::kSilentDriverName;
using detail::platformState;

class Sound {
public:
    ~Sound();
    void release();

    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    // The file: a streamed sound is read from it while it plays, an effect is made from it when first played.
    std::vector<uint8_t> bytes;
    bool loop = false;
    double lengthMillis = -1;  // -1: unknown, and then the mixer alone tells when it ends
};

class Channel {
public:
    ~Channel();
    bool live() const;

    int index = -1;  // the mixer channel; -1 in the silent back end
    uint64_t generation = 0;
    float volume = 1.0f;
    bool onMusic = false;   // the current sound went to the music stream
    SoundRef current;       // kept alive while the mixer may still read it
    int64_t startedAt = 0;  // on the clock, moved on by the time spent paused
    int64_t pausedAt = -1;  // -1: not paused
};

namespace {

// The rate the game's tunes are made at (its effects are made at a lower one): a tune is mixed as it is
// decoded. At 44.1 kHz every sample of it was resampled first, which took a third of the sound thread's time.
constexpr int kMixerFrequency = 32000;
constexpr int kMixerChannels = 2;
constexpr int kMixerChunkSize = 1024;
constexpr int kInitialMixerChannels = 16;

AudioDevice& device() {
    return platformState().audio.device;
}

AudioChannels& channels() {
    return platformState().audio.channels;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The mixer keeps the whole buffer its format conversion worked in, several times the samples it
// holds (converting 22 kHz mono to the device's format, over twice); only the samples are kept here.
void TrimChunk(Mix_Chunk& chunk) {
    if (chunk.allocated != 1 || !chunk.abuf || chunk.alen == 0) return;
    auto* samples = static_cast<Uint8*>(SDL_malloc(chunk.alen));
    if (!samples) return;
    std::memcpy(samples, chunk.abuf, chunk.alen);
    SDL_free(chunk.abuf);
    chunk.abuf = samples;
}

double ChunkMillis(const Mix_Chunk& chunk) {
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channelCount) || frequency <= 0 || channelCount <= 0) return -1;
    const double frameBytes = double(SDL_AUDIO_BITSIZE(format) / 8 * channelCount);
    return frameBytes > 0 ? double(chunk.alen) / frameBytes * 1000.0 / frequency : -1;
}

// Whether the mixer can make an effect of the file, tried without turning it into the device's format:
// a WAV file is read through, another file opened as the mixer's decoders open it.
bool MixerTakesEffect(std::vector<uint8_t>& file) {
    SDL_RWops* rw = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    if (!rw) return false;
    if (file.size() >= 4 && std::memcmp(file.data(), "RIFF", 4) == 0) {
        SDL_AudioSpec format{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        const bool read = SDL_LoadWAV_RW(rw, 1, &format, &samples, &length) != nullptr;
        SDL_FreeWAV(samples);
        return read;
    }
    Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
    if (music) Mix_FreeMusic(music);
    return music != nullptr;
}

// The effect's samples in the device's format, made from its file and kept from then on; false when the
// mixer cannot make them (the file is let go either way, and such an effect stays silent).
bool MakeChunk(Sound& sound) {
    if (sound.chunk) return true;
    if (sound.music || sound.bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
    sound.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    sound.bytes.clear();
    sound.bytes.shrink_to_fit();
    if (!sound.chunk) {
        LogLine(std::string("Could not make a sound of its file: ") + Mix_GetError());
        return false;
    }
    TrimChunk(*sound.chunk);
    sound.lengthMillis = ChunkMillis(*sound.chunk);
    return true;
}

bool OwnsMusic(const Channel& channel) {
    return channel.onMusic && channels().musicOwner == &channel;
}

// The channel's sound has played for its whole length on the clock.
bool RanOut(const Channel& channel) {
    const Sound* sound = channel.current.get();
    if (!sound || sound->loop || sound->lengthMillis < 0) return false;
    const int64_t now = channel.pausedAt >= 0 ? channel.pausedAt : MilliSecs();
    return double(now - channel.startedAt) >= sound->lengthMillis;
}

void HaltChannel(Channel& channel) {
    Mix_HaltChannel(channel.index);
    if (OwnsMusic(channel)) {
        Mix_HaltMusic();
        channels().musicOwner = nullptr;
    }
    channel.onMusic = false;
}

}  // namespace

Sound::~Sound() {
    release();
}

void Sound::release() {
    if (music) Mix_FreeMusic(music);
    if (chunk) Mix_FreeChunk(chunk);
    music = nullptr;
    chunk = nullptr;
    if (!bytes.empty()) {  // an effect not played yet stays silent too
        bytes.clear();
        bytes.shrink_to_fit();
    }
    device().sounds.erase(this);
}

bool Channel::live() const {
    return device().open && index >= 0 && generation == device().generation;
}

Channel::~Channel() {
    if (!live()) return;
    HaltChannel(*this);
    channels().freeIndices.push_back(index);
}

bool OpenAudio() {
    if (device().open) return true;
    device().driver = kSilentDriverName;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16SYS, kMixerChannels, kMixerChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device().sdlAudioStarted = true;
    Mix_Init(MIX_INIT_OGG);
    device().open = true;
    ++device().generation;
    const char* name = SDL_GetCurrentAudioDriver();
    device().driver = name && *name ? name : "unknown";
    device().allocated = Mix_AllocateChannels(kInitialMixerChannels);
    channels() = {};
    return true;
}

void CloseAudio() {
    if (device().open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Sounds may outlive the device in the game's tables; they turn silent instead of dangling.
        while (!device().sounds.empty()) (*device().sounds.begin())->release();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (device().sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    uint64_t generation = device().generation;
    platformState().audio = {};
    device().generation = generation;
}

namespace detail {

void resetAudioChannels() {
    if (device().open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    channels() = {};
    ++device().generation;
}

}  // namespace detail

std::string AudioDriverName() {
    return device().driver;
}

ChannelRef AllocChannel() {
    auto channel = std::make_shared<Channel>();
    if (!device().open) return channel;
    if (!channels().freeIndices.empty()) {
        channel->index = channels().freeIndices.back();
        channels().freeIndices.pop_back();
    } else {
        channel->index = channels().nextIndex++;
    }
    if (channel->index >= device().allocated) {
        device().allocated = Mix_AllocateChannels(std::max(device().allocated * 2, channel->index + 1));
    }
    channel->generation = device().generation;
    Mix_Volume(channel->index, MixerVolume(channel->volume));
    return channel;
}

SoundRef LoadSound(const std::string& url, int flags) {
    std::optional<std::vector<uint8_t>> bytes = LoadBytes(url);
    if (!bytes) return nullptr;
    if (const std::string problem = SoundFileProblem(bytes->data(), bytes->size()); !problem.empty()) {
        LogLine("Could not load " + url + ": " + problem);
        return nullptr;
    }
    auto sound = std::make_shared<Sound>();
    sound->loop = (flags & kSoundLoop) != 0;
    if (!device().open) return sound;  // the silent back end takes it and never plays it

    if (flags & kSoundStreamed) {
        sound->bytes = std::move(*bytes);
        sound->bytes.shrink_to_fit();  // kept as long as the tune: no slack from reading it
        SDL_RWops* rw = SDL_RWFromConstMem(sound->bytes.data(), static_cast<int>(sound->bytes.size()));
        sound->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!sound->music) return nullptr;
        const double seconds = Mix_MusicDuration(sound->music);
        sound->lengthMillis = seconds > 0 ? seconds * 1000.0 : -1;
    } else {
        if (!MixerTakesEffect(*bytes)) return nullptr;
        sound->bytes = std::move(*bytes);
        sound->bytes.shrink_to_fit();
    }
    device().sounds.insert(sound.get());
    return sound;
}

size_t SoundMemory(const SoundRef& sound) {
    if (!sound) return 0;
    return (sound->chunk ? size_t(sound->chunk->alen) : 0) + sound->bytes.capacity();
}

void PlaySound(const SoundRef& sound, const ChannelRef& channel) {
    if (!channel || !channel->live()) return;
    if (!sound || (!sound->music && !MakeChunk(*sound))) {
        StopChannel(channel);
        return;
    }
    if (sound->music) {
        Mix_HaltChannel(channel->index);
        Mix_PlayMusic(sound->music, sound->loop ? -1 : 1);
        Mix_ResumeMusic();  // a start while paused is heard, as on a chunk channel
        Mix_VolumeMusic(MixerVolume(channel->volume));
        channels().musicOwner = channel.get();
        channel->onMusic = true;
    } else {
        if (OwnsMusic(*channel)) {
            Mix_HaltMusic();
            channels().musicOwner = nullptr;
        }
        channel->onMusic = false;
        Mix_PlayChannel(channel->index, sound->chunk, sound->loop ? -1 : 0);
    }
    channel->current = sound;  // after the mixer let go of the sound it replaces
    channel->startedAt = MilliSecs();
    channel->pausedAt = -1;
}

void StopChannel(const ChannelRef& channel) {
    if (!channel || !channel->live()) return;
    HaltChannel(*channel);
    channel->current.reset();
}

bool ChannelPlaying(const ChannelRef& channel) {
    if (!channel || !channel->live() || RanOut(*channel)) return false;
    // Paused music counts as playing already; the mixer's paused flag outlives a tune that ended.
    if (channel->onMusic) return OwnsMusic(*channel) && Mix_PlayingMusic();
    return Mix_Playing(channel->index) != 0;
}

void PauseChannel(const ChannelRef& channel) {
    if (!channel || !channel->live()) return;
    // The mixer stores the pause time in SDL ticks and reads 0 as "not paused".
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(channel->index);
    if (OwnsMusic(*channel)) Mix_PauseMusic();
    if (channel->pausedAt < 0) channel->pausedAt = MilliSecs();
}

void ResumeChannel(const ChannelRef& channel) {
    if (!channel || !channel->live()) return;
    Mix_Resume(channel->index);
    if (OwnsMusic(*channel)) Mix_ResumeMusic();
    if (channel->pausedAt >= 0) channel->startedAt += MilliSecs() - channel->pausedAt;
    channel->pausedAt = -1;
}

void SetChannelVolume(const ChannelRef& channel, float volume) {
    if (!channel) return;
    // Mix_Volume with a negative value only reports the volume, so clamp before it gets there.
    channel->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!channel->live()) return;
    Mix_Volume(channel->index, MixerVolume(channel->volume));
    if (OwnsMusic(*channel)) Mix_VolumeMusic(MixerVolume(channel->volume));
}

float ChannelVolume(const ChannelRef& channel) {
    return channel ? channel->volume : 0.0f;
}

namespace testing {

std::vector<uint8_t> EffectSamples(const SoundRef& sound) {
    if (!sound || !device().open || !MakeChunk(*sound)) return {};
    return std::vector<uint8_t>(sound->chunk->abuf, sound->chunk->abuf + sound->chunk->alen);
}

std::vector<uint8_t> MixerSamples(const std::string& url) {
    std::optional<std::vector<uint8_t>> bytes = LoadBytes(url);
    if (!bytes || !device().open) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return {};
    std::vector<uint8_t> samples(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    return samples;
}

}  // namespace testing

}  // namespace platform
