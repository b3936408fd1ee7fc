// Picture decoders and encoders behind the image calls: PNG and JPEG through libpng and libjpeg, BMP
// through SDL. Every function reports failure by its result and never lets a library error escape.
// A decoder checks the declared size against its limits, and against what the data can hold, before
// it allocates for it; memory then grows with the rows actually read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {
class Stream;
}

namespace platform::codec {

bool isPng(const uint8_t* data, size_t size);
bool isJpeg(const uint8_t* data, size_t size);
bool isBmp(const uint8_t* data, size_t size);

bool decodePng(const uint8_t* data, size_t size, Pixmap& out);
// Reads one PNG from the stream's position up to and including its IEND chunk, nothing more.
bool decodePng(Stream& stream, Pixmap& out);
// Reads one PNG from the stream's position up to and including its IEND chunk into `file`, without
// decoding it: its size comes from its header. False when the chunks or the header are not a PNG's, the
// size is beyond the limits, or the stream ends first.
bool readPngFile(Stream& stream, std::vector<uint8_t>& file, int& width, int& height);
bool decodeJpeg(const uint8_t* data, size_t size, Pixmap& out);
bool decodeBmp(const uint8_t* data, size_t size, Pixmap& out);

// Why the last decode on this thread failed, for the log.
const std::string& lastError();

// Both write through a temporary file renamed over `path`, so a failure leaves no broken file.
bool encodePng(const Pixmap& pixmap, const std::string& path);
bool encodeJpeg(const Pixmap& pixmap, const std::string& path, int quality);

}  // namespace platform::codec
