// Sounds and channels over the mixer. When no audio device opens, a silent back end takes every
// call and no channel ever plays.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class Sound;
class Channel;
using SoundRef = std::shared_ptr<Sound>;
using ChannelRef = std::shared_ptr<Channel>;

constexpr int kSoundLoop = 1;          // loop forever
constexpr int kSoundStreamed = 0x100;  // decode while playing (music); the file stays compressed in memory

// Opens the audio device; false (and the silent back end) when none opens.
bool OpenAudio();
void CloseAudio();
// "pulseaudio", "alsa", "dummy", ... or "None" for the silent back end.
std::string AudioDriverName();

ChannelRef AllocChannel();
// url: a path, "zip::archive//entry" or "incbin::name"; WAV or Ogg Vorbis told apart by content.
SoundRef LoadSound(const std::string& url, int flags = 0);
// The bytes a sound holds in memory: its decoded samples, or the compressed file of a streamed one.
size_t SoundMemory(const SoundRef& sound);
// Plays the sound on the channel, replacing what it played.
void PlaySound(const SoundRef& sound, const ChannelRef& channel);
void StopChannel(const ChannelRef& channel);
// A paused channel counts as playing; a sound that does not loop is over once its length has passed on
// the clock (MilliSecs), time spent paused not counted.
bool ChannelPlaying(const ChannelRef& channel);
void PauseChannel(const ChannelRef& channel);
void ResumeChannel(const ChannelRef& channel);
void SetChannelVolume(const ChannelRef& channel, float volume);  // clamped to 0..1
float ChannelVolume(const ChannelRef& channel);

}  // namespace platform
