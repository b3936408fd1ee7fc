// "fonts.ini": the font table, with font files that are missing or are the table itself.
#include "fuzz_support.h"
#include "shell/tFonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::freshState();
    fuzzsupport::put("fonts.ini", data, size);
    tFonts::init();
    tFonts::drawtxtMid("text", 512, 384, "standard.24");
    fuzzsupport::expectRead();
    return 0;
}
