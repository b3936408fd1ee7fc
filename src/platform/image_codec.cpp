// Picture decoding and encoding. libpng and libjpeg report errors by longjmp, so every function
// that arms a jump point keeps only plain values in its own frame; buffers live with the caller.
#include "platform/image_codec.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace platform::codec {

namespace {

// Pictures beyond this size in either direction are refused rather than allocated.
constexpr uint32_t kMaxSide = 16384;

uint32_t packRgba(const uint8_t* p) {
    return argb(p[3], p[0], p[1], p[2]);
}

bool fitsLimits(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

// Writes go to a neighbour file first; only a complete picture replaces the old one.
std::string temporaryPathFor(const std::string& path) {
    return path + ".part";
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
    std::vector<uint8_t>* rgba = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
};

// A broken picture only fails its load; the reason is of no use to the player.
void pngError(png_structp png, png_const_charp) {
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

    job.rgba->resize(size_t(width) * height * 4);
    job.rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*job.rows)[y] = job.rgba->data() + size_t(y) * width * 4;
    png_read_image(png, job.rows->data());
    png_read_end(png, nullptr);
    job.width = width;
    job.height = height;
    return true;
}

bool decodePngFrom(PngSource& source, Pixmap& out) {
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    PngJob job;
    job.rgba = &rgba;
    job.rows = &rows;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!job.png) return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info) {
        png_destroy_read_struct(&job.png, nullptr, nullptr);
        return false;
    }
    png_set_read_fn(job.png, &source, pngReadBytes);
    bool ok = false;
    try {
        ok = readPngBody(job);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    if (!ok) return false;

    Pixmap result{int(job.width), int(job.height)};
    for (size_t i = 0; i < result.pixels.size(); ++i) result.pixels[i] = packRgba(&rgba[i * 4]);
    out = std::move(result);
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
};

void jpegErrorExit(j_common_ptr info) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    longjmp(trap->jump, 1);
}

void jpegQuiet(j_common_ptr) {}

void armJpegTrap(JpegErrorTrap& trap) {
    jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpegErrorExit;
    trap.manager.output_message = jpegQuiet;
}

// Runs under libjpeg's jump point: no local with a destructor may live here.
bool readJpegBody(jpeg_decompress_struct& info, JpegErrorTrap& trap, const uint8_t* data, size_t size,
                  std::vector<uint8_t>& rgb, uint32_t& width, uint32_t& height) {
    if (setjmp(trap.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || !fitsLimits(info.output_width, info.output_height)) return false;
    width = info.output_width;
    height = info.output_height;
    rgb.resize(size_t(width) * height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + size_t(info.output_scanline) * width * 3;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&info);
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
    if (!isPng(data, size)) return false;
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

bool decodeJpeg(const uint8_t* data, size_t size, Pixmap& out) {
    if (!isJpeg(data, size)) return false;
    jpeg_decompress_struct info{};
    JpegErrorTrap trap;
    armJpegTrap(trap);
    info.err = &trap.manager;
    std::vector<uint8_t> rgb;
    uint32_t width = 0, height = 0;
    bool ok = false;
    try {
        ok = readJpegBody(info, trap, data, size, rgb, width, height);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    jpeg_destroy_decompress(&info);
    if (!ok) return false;
    Pixmap result{int(width), int(height)};
    for (size_t i = 0; i < result.pixels.size(); ++i)
        result.pixels[i] = argb(0xFF, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    out = std::move(result);
    return true;
}

bool decodeBmp(const uint8_t* data, size_t size, Pixmap& out) {
    if (!isBmp(data, size)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return false;
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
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
    }
    SDL_FreeSurface(converted);
    return ok;
}

bool encodePng(const Pixmap& pixmap, const std::string& path) {
    if (pixmap.empty() || pixmap.pixels.size() != size_t(pixmap.width) * size_t(pixmap.height)) return false;
    std::string tmp = temporaryPathFor(path);
    FILE* file = std::fopen(tmp.c_str(), "wb");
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
    std::string tmp = temporaryPathFor(path);
    FILE* file = std::fopen(tmp.c_str(), "wb");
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
