// Picture decoding: PNG, JPEG and BMP told apart by content, and a PNG read from a stream.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::scratch();
    platform::Pixmap pixels;
    platform::DecodePixmap(std::vector<uint8_t>(data, data + size), pixels);
    fuzzsupport::InputStream stream(data, size);
    platform::LoadImage(stream);
    return 0;
}
