// "sound.ini": the sound table, its effects and tunes looked for in an archive that is not there.
#include "fuzz_support.h"
#include "shell/soundLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::freshState();
    fuzzsupport::put("sound.ini", data, size);
    soundLib::init();
    soundLib::playMusic("Menu", 0, 0);
    soundLib::playASound("click", 0);
    fuzzsupport::expectRead();
    return 0;
}
