// "language.xml", the text table, read through the XML reader.
#include "fuzz_support.h"
#include "shell/tss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::freshState();
    fuzzsupport::put("language.xml", data, size);
    tss::readInText();
    tss::gettxt("[ss_loading]");
    fuzzsupport::expectRead();
    return 0;
}
