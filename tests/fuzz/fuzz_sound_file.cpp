// A sound file as the game opens one from its sound archive: the header check, then the mixer's readers
// for an effect (decoded whole, once and looping) and for a tune (kept compressed, opened and started).
#include "fuzz_support.h"
#include "platform/audio.h"

namespace {

// The mixer's libraries are not instrumented, so the fuzzer cannot see how far a file got in them; these
// branches tell it, so that files which decode (and how much they decode to) stay in its corpus.
[[gnu::noinline]] void reached(int what) {
    [[maybe_unused]] static volatile int sink;
    sink = what;
}

void tellDecodedSize(const platform::SoundRef& sound) {
    if (!sound) return;
    const size_t bytes = platform::SoundMemory(sound);
    if (bytes > 0) reached(1);
    if (bytes > (size_t(1) << 10)) reached(2);
    if (bytes > (size_t(1) << 14)) reached(3);
    if (bytes > (size_t(1) << 18)) reached(4);
    if (bytes > (size_t(1) << 22)) reached(5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::scratch();
    // SDL's dummy driver: the mixer runs as in the game and plays to nowhere.
    static const bool audio = platform::OpenAudio();
    static const platform::ChannelRef channel = platform::AllocChannel();
    (void)audio;
    fuzzsupport::put("sound.bin", data, size);
    tellDecodedSize(platform::LoadSound("sound.bin", 0));
    if (platform::LoadSound("sound.bin", platform::kSoundLoop)) reached(6);
    if (auto tune = platform::LoadSound("sound.bin", platform::kSoundStreamed | platform::kSoundLoop)) {
        reached(7);
        platform::PlaySound(tune, channel);
        platform::StopChannel(channel);
    }
    fuzzsupport::expectRead();
    return 0;
}
