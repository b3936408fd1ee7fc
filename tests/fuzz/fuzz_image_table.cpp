// "graphics.ini" read behind the loading screen; its pictures are looked for in an archive that
// is not there, so every load fails the way a damaged data set fails.
#include "fuzz_support.h"
#include "shell/embedded_images.h"
#include "shell/tImages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The embedded pictures are painted once: they are no part of what is read.
    static const bool painted = (fuzzsupport::scratch(), loadEmbeddedImages(), true);
    (void)painted;
    tImages::reset();
    fuzzsupport::put("graphics.ini", data, size);
    loadImageDatabase();
    loadSharedImages();
    tImages::getImage("bl.buttonBacking");
    fuzzsupport::expectRead();
    return 0;
}
