// The level script reader: a script file read into lines, parsed into commands, its style and music
// found, every command's fields read and checked, and the lines left out logged.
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
        // What the parts check before they take a line, and the log line of one they leave out.
        if (!command->hasCell() || !command->isNumber(1)) command->drop("not whole numbers");
        if (command->hasPrefix("target_")) command->dropUnknownKind("target_", "goal");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::put("level.txt", data, size);
    readLevelScript(fuzzsupport::scratch() + "/level.txt");
    fuzzsupport::expectRead();
    return 0;
}
