// The line-command parser on any text, and "settings.ini" read through it.
#include "fuzz_support.h"
#include "shell/bl.h"

// Tries every command name, even the empty one, on each input line and converts arguments -1 to 9,
// so numbers outside a line's real arguments are covered too; then the same bytes are loaded as
// the settings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::freshState();
    static const char* const kCommands[] = {"loadPicture", "loadAnimPicture", "loadFont",    "loadsound",
                                            "loadmusic",   "fullScreen",      "MusicVolume", ""};
    for (const std::string& line : bl::textLines(fuzzsupport::text(data, size))) {
        for (const char* command : kCommands) bl::findCommand(command, line);
        for (int n = -1; n <= 9; ++n) bl::toInt(bl::withoutQuotes(bl::getArg(line, n)));
        bl::toInt(bl::getSetting(line));
    }
    fuzzsupport::put("settings.ini", data, size);
    bl::loadSettings();
    fuzzsupport::expectRead();
    return 0;
}
