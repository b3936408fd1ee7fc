// The level script reader: a script file read into lines, parsed into commands, its style and music
// found and every command's fields read.
#include "fuzz_support.h"
#include "level/levelScript.h"

namespace {
// The one place that names the reader's entry points.
void readLevelScript(const std::string& path) {
    std::vector<std::string> lines;
    if (!readScriptLines(path, lines)) return;
    const tScript script(lines);
    int style = 0;
    std::string music;
    readStyleAndMusic(script, style, music);
    for (const tScriptCommand* command : script.commands("")) {
        for (int field = 1; field <= 8; ++field) command->number(field);
        command->digitAfter(command->name);
        command->charAfter("lever_", 1);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::put("level.txt", data, size);
    readLevelScript(fuzzsupport::scratch() + "/level.txt");
    return 0;
}
