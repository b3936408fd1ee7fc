// Picture decoding and encoding. libpng and libjpeg report errors by longjmp, so every function
// that arms a jump point keeps only plain values in its own frame; buffers live with the caller.
#include "platform/image_codec.h"

#include <SDL.h>
#include <jpeglib.h>
// jerror.h after jpeglib.h: it names the warnings a cut-short picture gives.
#include <jerror.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/files_internal.h"

namespace platform::codec {

namespace {

// Pictures beyond these sizes are refused before anything is allocated for them.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t(1) << 24;  // 64 MB decoded; the largest game picture is far smaller
// Compressed data can stand for at most so many pixels per byte before a picture is taken for a bomb:
// run-length BMP codes 255 pixels in two bytes, deflate about a thousand bytes in one.
constexpr uint64_t kRlePixelsPerByte = 128;
constexpr uint64_t kDeflatePixelsPerByte = 8 * 1032;
// Whatever the data, a picture of this many pixels is never too large for its file.
constexpr uint64_t kAlwaysAllowedPixels = uint64_t(1) << 18;
// libjpeg's own working memory (a progressive picture keeps every coefficient) grows with the file.
constexpr long kJpegBaseMemory = 32L << 20;
constexpr long kJpegMemoryPerByte = 64;
constexpr size_t kMaxPngChunk = size_t(8) << 20;  // text, colour profiles and other chunks beside the pixels

thread_local std::string lastFailure;

bool fail(const char* why) {
    lastFailure = why;
    return false;
}

uint32_t packRgba(const uint8_t* p) {
    return argb(p[3], p[0], p[1], p[2]);
}

bool fitsLimits(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// True when `size` bytes of compressed data can plausibly hold width x height pixels.
bool plausibleForData(uint64_t width, uint64_t height, uint64_t size, uint64_t pixelsPerByte) {
    return width * height <= std::max(kAlwaysAllowedPixels, size * pixelsPerByte);
}

// Grows `pixels` to hold `needed` entries in steps that double, never past `total`, so memory follows
// the rows actually decoded and the last step leaves no slack to trim.
void growFor(std::vector<uint32_t>& pixels, size_t needed, size_t total) {
    if (pixels.capacity() >= needed) return;
    pixels.reserve(std::min(total, std::max(needed, pixels.capacity() * 2)));
}

// Writes go to a neighbour file first; only a complete picture replaces the old one.
FILE* openTemporaryFor(const std::string& path, std::string& tmp) {
    int fd = detail::CreateTemporaryBeside(path, tmp);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        std::remove(tmp.c_str());
    }
    return file;
}

bool commitTemporary(const std::string& tmp, const std::string& path, bool ok) {
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    std::remove(tmp.c_str());
    return false;
}

// --- PNG ----------------------------------------------------------------------------------------

struct PngSource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    Stream* stream = nullptr;
};

struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t>* rgba = nullptr;  // one row
    std::vector<png_bytep>* rows = nullptr;
    std::vector<uint32_t>* pixels = nullptr;
    size_t dataSize = 0;  // 0 when reading from a stream of unknown length
    uint32_t width = 0;
    uint32_t height = 0;
};

// A broken picture only fails its load; the reason goes to the log through lastError().
void pngError(png_structp png, png_const_charp message) {
    lastFailure = message ? message : "broken PNG data";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->stream) {
        if (source->stream->read(out, count) != count) png_error(png, "the picture ends early");
        return;
    }
    if (source->size - source->pos < count) png_error(png, "the picture ends early");
    std::memcpy(out, source->data + source->pos, count);
    source->pos += count;
}

// Runs under libpng's jump point: no local with a destructor may live here.
bool readPngBody(PngJob& job) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_structp png = job.png;
    png_infop info = job.info;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (!fitsLimits(width, height)) png_error(png, "the picture is too large");
    if (interlace != PNG_INTERLACE_NONE && job.dataSize > 0 &&
        !plausibleForData(width, height, job.dataSize, kDeflatePixelsPerByte))
        png_error(png, "the picture declares more pixels than its data can hold");

    bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected pixel layout");

    const size_t total = size_t(width) * height;
    if (interlace != PNG_INTERLACE_NONE) {
        // Every pass touches every row, so the whole picture is needed at once; the bytes are read
        // into the pixels' own memory and packed where they lie.
        job.pixels->resize(total);
        auto* bytes = reinterpret_cast<uint8_t*>(job.pixels->data());
        job.rows->resize(height);
        for (png_uint_32 y = 0; y < height; ++y) (*job.rows)[y] = bytes + size_t(y) * width * 4;
        png_read_image(png, job.rows->data());
        for (size_t i = 0; i < total; ++i) (*job.pixels)[i] = packRgba(bytes + i * 4);
    } else {
        // Row by row: a picture cut short costs only the rows it really has.
        job.rgba->resize(size_t(width) * 4);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, job.rgba->data(), nullptr);
            growFor(*job.pixels, size_t(y + 1) * width, total);
            for (png_uint_32 x = 0; x < width; ++x)
                job.pixels->push_back(packRgba(job.rgba->data() + size_t(x) * 4));
        }
    }
    png_read_end(png, nullptr);
    job.width = width;
    job.height = height;
    return true;
}

bool decodePngFrom(PngSource& source, Pixmap& out) {
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    std::vector<uint32_t> pixels;
    PngJob job;
    job.rgba = &rgba;
    job.rows = &rows;
    job.pixels = &pixels;
    job.dataSize = source.stream ? 0 : source.size;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!job.png) return fail("out of memory");
    job.info = png_create_info_struct(job.png);
    if (!job.info) {
        png_destroy_read_struct(&job.png, nullptr, nullptr);
        return fail("out of memory");
    }
    png_set_read_fn(job.png, &source, pngReadBytes);
    // libpng allocates the declared length of many an ancillary chunk before reading a byte of it. None
    // but the transparency matters to the game, so the rest are skipped unread, whatever they declare.
    static const png_byte kSkipped[] =
        "cHRM\0gAMA\0iCCP\0sBIT\0sRGB\0bKGD\0hIST\0pHYs\0sPLT\0tIME\0tEXt\0zTXt\0iTXt\0sCAL\0oFFs\0pCAL\0eXIf";
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
    png_set_chunk_malloc_max(job.png, kMaxPngChunk);
    png_set_user_limits(job.png, kMaxSide, kMaxSide);
    bool ok = false;
    try {
        ok = readPngBody(job);
    } catch (const std::bad_alloc&) {
        ok = fail("out of memory");
    }
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    if (!ok) return false;

    out.width = int(job.width);
    out.height = int(job.height);
    out.pixels = std::move(pixels);
    return true;
}

struct PngWriteJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const Pixmap* pixmap = nullptr;
    std::vector<uint8_t>* row = nullptr;
};

// Runs under libpng's jump point: no local with a destructor may live here.
bool writePngBody(PngWriteJob& job, FILE* file) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    const Pixmap& pixmap = *job.pixmap;
    png_init_io(job.png, file);
    png_set_IHDR(job.png, job.info, png_uint_32(pixmap.width), png_uint_32(pixmap.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    uint8_t* row = job.row->data();
    for (int y = 0; y < pixmap.height; ++y) {
        for (int x = 0; x < pixmap.width; ++x) {
            uint32_t c = pixmap.at(x, y);
            row[x * 4 + 0] = redOf(c);
            row[x * 4 + 1] = greenOf(c);
            row[x * 4 + 2] = blueOf(c);
            row[x * 4 + 3] = alphaOf(c);
        }
        png_write_row(job.png, row);
    }
    png_write_end(job.png, nullptr);
    return true;
}

// --- JPEG ---------------------------------------------------------------------------------------

struct JpegErrorTrap {
    jpeg_error_mgr manager;
    jmp_buf jump;
    bool cutShort = false;
};

void jpegErrorExit(j_common_ptr info) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    char text[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, text);
    lastFailure = text;
    longjmp(trap->jump, 1);
}

// libjpeg only warns when the data ends early, and goes on with grey; that is a broken picture here.
void jpegMessage(j_common_ptr info, int level) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
        trap->cutShort = true;
}

void jpegQuiet(j_common_ptr) {}

void armJpegTrap(JpegErrorTrap& trap) {
    jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpegErrorExit;
    trap.manager.emit_message = jpegMessage;
    trap.manager.output_message = jpegQuiet;
}

// Runs under libjpeg's jump point: no local with a destructor may live here.
bool readJpegBody(jpeg_decompress_struct& info, JpegErrorTrap& trap, const uint8_t* data, size_t size,
                  std::vector<uint8_t>& rgb, std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height) {
    if (setjmp(trap.jump)) return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kJpegBaseMemory + long(std::min<size_t>(size, 1u << 24)) * kJpegMemoryPerByte;
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return fail("no JPEG header");
    // Checked before the library sets anything up for the declared size.
    if (!fitsLimits(info.image_width, info.image_height)) return fail("the picture is too large");
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || !fitsLimits(info.output_width, info.output_height))
        return fail("unexpected pixel layout");
    width = info.output_width;
    height = info.output_height;
    const size_t total = size_t(width) * height;
    rgb.resize(size_t(width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return fail("the picture ends early");
        if (trap.cutShort) return fail("the picture ends early");
        growFor(pixels, pixels.size() + width, total);
        for (uint32_t x = 0; x < width; ++x)
            pixels.push_back(argb(0xFF, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]));
    }
    jpeg_finish_decompress(&info);
    if (trap.cutShort) return fail("the picture ends early");
    return true;
}

// Runs under libjpeg's jump point: no local with a destructor may live here.
bool writeJpegBody(jpeg_compress_struct& info, JpegErrorTrap& trap, FILE* file, const Pixmap& pixmap, int quality,
                   std::vector<uint8_t>& row) {
    if (setjmp(trap.jump)) return false;
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(pixmap.width);
    info.image_height = JDIMENSION(pixmap.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        int y = int(info.next_scanline);
        for (int x = 0; x < pixmap.width; ++x) {
            uint32_t c = pixmap.at(x, y);
            row[size_t(x) * 3 + 0] = redOf(c);
            row[size_t(x) * 3 + 1] = greenOf(c);
            row[size_t(x) * 3 + 2] = blueOf(c);
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

// --- BMP ----------------------------------------------------------------------------------------

uint32_t readLe(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

constexpr uint32_t kBmpRgb = 0;
constexpr uint32_t kBmpRle8 = 1;
constexpr uint32_t kBmpRle4 = 2;
constexpr uint32_t kBmpBitFields = 3;
constexpr uint32_t kBmpCoreHeader = 12;

// The declared size of a BMP against the limits and against the data there is, before SDL allocates
// a surface of that size: raw rows must all be present, run-length codes can stand for only so much.
bool bmpWithinLimits(const uint8_t* data, size_t size) {
    if (size < 26) return fail("the picture ends early");
    const uint32_t pixelOffset = readLe(data + 10, 4);
    const uint32_t headerSize = readLe(data + 14, 4);
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = kBmpRgb;
    if (headerSize == kBmpCoreHeader) {
        width = readLe(data + 18, 2);
        height = readLe(data + 20, 2);
        bits = readLe(data + 24, 2);
    } else {
        if (headerSize < 40 || size < 14 + 40) return fail("the picture ends early");
        width = int32_t(readLe(data + 18, 4));
        height = int32_t(readLe(data + 22, 4));
        bits = readLe(data + 28, 2);
        compression = readLe(data + 30, 4);
    }
    if (height < 0) height = -height;  // rows stored top-down
    if (width <= 0 || !fitsLimits(uint64_t(width), uint64_t(height))) return fail("the picture is too large");
    if (compression != kBmpRgb && compression != kBmpBitFields && compression != kBmpRle8 &&
        compression != kBmpRle4)
        return fail("unsupported BMP compression");
    if (bits == 0 || bits > 32) return fail("broken BMP data");
    const uint64_t present = pixelOffset < size ? size - pixelOffset : 0;
    if (compression == kBmpRgb || compression == kBmpBitFields) {
        const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
        if (rowBytes * uint64_t(height) > present) return fail("the picture ends early");
        return true;
    }
    if (!plausibleForData(uint64_t(width), uint64_t(height), present, kRlePixelsPerByte))
        return fail("the picture declares more pixels than its data can hold");
    return true;
}

}  // namespace

bool isPng(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

bool isJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool isBmp(const uint8_t* data, size_t size) {
    return size >= 14 && data[0] == 'B' && data[1] == 'M';
}

bool decodePng(const uint8_t* data, size_t size, Pixmap& out) {
    if (!isPng(data, size)) return fail("not a PNG picture");
    PngSource source;
    source.data = data;
    source.size = size;
    return decodePngFrom(source, out);
}

bool decodePng(Stream& stream, Pixmap& out) {
    PngSource source;
    source.stream = &stream;
    return decodePngFrom(source, out);
}

bool readPngFile(Stream& stream, std::vector<uint8_t>& out, int& width, int& height) {
    // Gathered in a buffer kept from one picture to the next, so that each picture ends in one
    // allocation of its own size: a font file holds thousands.
    thread_local std::vector<uint8_t> file;
    file.clear();
    file.resize(8);
    if (stream.read(file.data(), 8) != 8 || !isPng(file.data(), 8)) return fail("not a PNG picture");
    auto bigEndian = [](const uint8_t* p) {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    };
    uint64_t mostBytes = 0;  // set by the header: what the picture's data can need at most
    for (bool first = true;; first = false) {
        const size_t at = file.size();
        file.resize(at + 8);
        if (stream.read(file.data() + at, 8) != 8) return fail("the picture ends early");
        const uint32_t length = bigEndian(file.data() + at);
        char type[4];
        std::memcpy(type, file.data() + at + 4, 4);
        const bool header = std::memcmp(type, "IHDR", 4) == 0;
        if (length > 0x7FFFFFFFu || header != first) return fail("broken PNG chunks");
        if (first && length != 13) return fail("broken PNG header");
        if (!first && file.size() + length > mostBytes)
            return fail("the picture holds more data than its size needs");
        // Read in pieces, so memory follows the bytes really there rather than a declared length.
        for (uint64_t left = uint64_t(length) + 4; left > 0;) {
            const size_t piece = size_t(std::min<uint64_t>(left, 64 * 1024));
            const size_t from = file.size();
            file.resize(from + piece);
            if (stream.read(file.data() + from, piece) != piece) return fail("the picture ends early");
            left -= piece;
        }
        if (header) {
            const uint8_t* fields = file.data() + at + 8;
            const uint32_t w = bigEndian(fields), h = bigEndian(fields + 4);
            const int depth = fields[8], colour = fields[9];
            const bool knownDepth =
                (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                (colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16));
            if (!knownDepth || w == 0 || h == 0 || fields[10] != 0 || fields[11] != 0 || fields[12] > 1)
                return fail("broken PNG header");
            if (!fitsLimits(w, h)) return fail("the picture is too large");
            width = int(w);
            height = int(h);
            // Eight bytes a pixel and a filter byte a row, stored uncompressed, and room for the other chunks.
            mostBytes = uint64_t(w) * h * 8 + uint64_t(h) * 2 + kMaxPngChunk;
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
    }
    out.assign(file.begin(), file.end());
    if (file.capacity() > (size_t(1) << 20)) std::vector<uint8_t>().swap(file);  // no large picture held on
    return true;
}

bool decodeJpeg(const uint8_t* data, size_t size, Pixmap& out) {
    if (!isJpeg(data, size)) return fail("not a JPEG picture");
    jpeg_decompress_struct info{};
    JpegErrorTrap trap;
    armJpegTrap(trap);
    info.err = &trap.manager;
    std::vector<uint8_t> rgb;
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    bool ok = false;
    try {
        ok = readJpegBody(info, trap, data, size, rgb, pixels, width, height);
    } catch (const std::bad_alloc&) {
        ok = fail("out of memory");
    }
    jpeg_destroy_decompress(&info);
    if (!ok) return false;
    out.width = int(width);
    out.height = int(height);
    out.pixels = std::move(pixels);
    return true;
}

bool decodeBmp(const uint8_t* data, size_t size, Pixmap& out) {
    if (!isBmp(data, size)) return fail("not a BMP picture");
    if (!bmpWithinLimits(data, size)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return fail("out of memory");
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return fail("broken BMP data");
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return fail("out of memory");
    bool ok = fitsLimits(uint32_t(converted->w), uint32_t(converted->h)) && SDL_LockSurface(converted) == 0;
    if (ok) {
        Pixmap result(converted->w, converted->h);
        for (int y = 0; y < converted->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                                size_t(y) * size_t(converted->pitch));
            std::memcpy(&result.pixels[size_t(y) * size_t(result.width)], row, size_t(result.width) * 4);
        }
        SDL_UnlockSurface(converted);
        out = std::move(result);
    } else {
        fail("broken BMP data");
    }
    SDL_FreeSurface(converted);
    return ok;
}

const std::string& lastError() {
    return lastFailure;
}

bool encodePng(const Pixmap& pixmap, const std::string& path) {
    if (pixmap.empty() || pixmap.pixels.size() != size_t(pixmap.width) * size_t(pixmap.height)) return false;
    std::string tmp;
    FILE* file = openTemporaryFor(path, tmp);
    if (!file) return false;
    std::vector<uint8_t> row(size_t(pixmap.width) * 4);
    PngWriteJob job;
    job.pixmap = &pixmap;
    job.row = &row;
    bool ok = false;
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (job.png) {
        job.info = png_create_info_struct(job.png);
        if (job.info) ok = writePngBody(job, file);
        png_destroy_write_struct(&job.png, &job.info);
    }
    ok = (std::fclose(file) == 0) && ok;
    return commitTemporary(tmp, path, ok);
}

bool encodeJpeg(const Pixmap& pixmap, const std::string& path, int quality) {
    if (pixmap.empty() || pixmap.pixels.size() != size_t(pixmap.width) * size_t(pixmap.height)) return false;
    if (quality < 0) quality = 0;
    if (quality > 100) quality = 100;
    std::string tmp;
    FILE* file = openTemporaryFor(path, tmp);
    if (!file) return false;
    std::vector<uint8_t> row(size_t(pixmap.width) * 3);
    jpeg_compress_struct info{};
    JpegErrorTrap trap;
    armJpegTrap(trap);
    info.err = &trap.manager;
    bool ok = writeJpegBody(info, trap, file, pixmap, quality, row);
    jpeg_destroy_compress(&info);
    ok = (std::fclose(file) == 0) && ok;
    return commitTemporary(tmp, path, ok);
}

}  // namespace platform::codec
