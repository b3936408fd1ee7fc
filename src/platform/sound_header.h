// The check a sound file passes before the mixer sees it: a WAV's RIFF format chunk or an Ogg file's
// Vorbis identification header must describe sound the mixer can play. The mixer's own readers trust
// these values (a WAV tune with 0 channels divides by them), so a file is refused here instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Empty when the file's header is one the game plays; otherwise why not, as a clause for the log
// ("the WAV format chunk gives 0 channels").
std::string SoundFileProblem(const uint8_t* data, size_t size);

}  // namespace platform
