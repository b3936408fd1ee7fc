// The level script reader: a script file read into lines, its style and music found, every line
// described as a command.
#include "fuzz_support.h"
#include "level/levelScript.h"

namespace {
// The one place that names the reader's entry points.
void readLevelScript(const std::string& path) {
    std::vector<std::string> lines;
    if (!readScriptLines(path, lines)) return;
    int style = 0;
    std::string music;
    readStyleAndMusic(lines, style, music);
    for (const std::string& line : lines) describeScriptLine(line);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::put("level.txt", data, size);
    readLevelScript(fuzzsupport::scratch() + "/level.txt");
    return 0;
}
