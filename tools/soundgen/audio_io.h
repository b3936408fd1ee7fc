// Sound files of the data set: 16-bit PCM WAV for effects, Ogg Vorbis for tunes and long loops.
#pragma once

#include <string>

#include "synth.h"

namespace soundgen {

bool WriteWav(const std::string& path, const Buffer& samples, int rate);
bool WriteOgg(const std::string& path, const Buffer& samples, int rate, double quality);

struct SoundInfo {
    double seconds = 0;
    double peak = 0;
    double rms = 0;
    int rate = 0;
    int channels = 0;
};

// A built sound decoded again: its first channel as floats of -1..1.
struct DecodedSound {
    Buffer samples;
    int rate = 0;
    int channels = 0;
};

// Reads a WAV or Ogg file back; false with a reason when it is not a sound the game can play.
bool ReadSamples(const std::string& path, DecodedSound& sound, std::string& error);

// Its length and levels; false with a reason when it is not a sound the game can play.
bool ReadSoundInfo(const std::string& path, SoundInfo& info, std::string& error);

}  // namespace soundgen
