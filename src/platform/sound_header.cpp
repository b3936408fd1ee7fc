/*
 * Judges from its headers whether a sound file is one the game can play, and answers with an empty
 * string or with words saying what is wrong. `SoundFileProblem` picks the checker by the first
 * four bytes: for a WAV every chunk is walked, for an Ogg file only the first page is read. The
 * smaller checks return a phrase without a subject, which the caller completes with the name of
 * the header. Nothing is decoded or kept between calls, and each length is checked before the
 * bytes it covers are read.
 */
#include "platform/sound_header.h"

#include <array>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr int kMostChannels = 8;
constexpr uint32_t kLowestRate = 1000;
constexpr uint32_t kHighestRate = 384000;

constexpr uint16_t kWavPcm = 1;
constexpr uint16_t kWavFloat = 3;
constexpr uint16_t kWavALaw = 6;
constexpr uint16_t kWavMuLaw = 7;
constexpr uint16_t kWavExtensible = 0xFFFE;
constexpr size_t kFormatChunkSize = 16;
constexpr size_t kExtensibleFormatChunkSize = 40;
// The sub-format of an extensible WAV is a GUID whose first two bytes are the encoding; this is the rest.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

constexpr size_t kSamplerChunkSize = 36;
constexpr size_t kSamplerLoopSize = 24;
constexpr uint32_t kForwardLoop = 0;

constexpr size_t kOggPageHeaderSize = 27;
constexpr size_t kVorbisIdHeaderSize = 30;
// Block sizes are powers of two, so these bounds mean 64 and 8192 samples.
constexpr int kSmallestBlockExponent = 6;
constexpr int kLargestBlockExponent = 13;

// Values are put together byte by byte, lowest first, so neither the alignment of `p` nor the
// machine's byte order matters. The caller has made sure that the bytes exist.
uint16_t u16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t u32(const uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would not
    // fit after moving 24 bits.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool startsWith(const uint8_t* data, size_t size, const char* magic) {
    const size_t n = std::strlen(magic);
    // The size is tested first, so a file shorter than the magic is never read past its end.
    return size >= n && std::memcmp(data, magic, n) == 0;
}

std::string channelsProblem(unsigned channels) {
    if (channels >= 1 && channels <= unsigned(kMostChannels)) return {};
    return "gives " + std::to_string(channels) + " channels";
}

std::string rateProblem(uint32_t rate) {
    if (rate >= kLowestRate && rate <= kHighestRate) return {};
    return "gives a rate of " + std::to_string(rate) + " samples a second";
}

// The encoding and sample size the format chunk gives, checked against what the mixer decodes.
std::string wavEncodingProblem(uint16_t encoding, uint16_t bits) {
    // An extensible format never arrives under its own code, as `wavFormatProblem` has put the
    // sub-format's code in its place. A known encoding with an unsuitable sample size leaves the
    // switch for the message below: float with 64 bits, for example.
    switch (encoding) {
        case kWavPcm:
            if (bits == 8 || bits == 16 || bits == 24 || bits == 32) return {};
            break;
        case kWavFloat:
            if (bits == 32) return {};
            break;
        case kWavALaw:
        case kWavMuLaw:
            if (bits == 8) return {};
            break;
        default:
            return "gives the encoding " + std::to_string(encoding) + ", which the game does not play";
    }
    return "gives " + std::to_string(bits) + " bits a sample for the encoding " + std::to_string(encoding);
}

std::string wavFormatProblem(const uint8_t* format, size_t size) {
    // The fields read next all lie within these 16 bytes. The four bytes at offset 8 are not
    // looked at.
    if (size < kFormatChunkSize) return "is " + std::to_string(size) + " bytes long, too short";
    uint16_t encoding = u16(format);
    const unsigned channels = u16(format + 2);
    const uint32_t rate = u32(format + 4);
    const unsigned blockAlign = u16(format + 12);
    const uint16_t bits = u16(format + 14);
    if (std::string problem = channelsProblem(channels); !problem.empty()) return problem;
    if (std::string problem = rateProblem(rate); !problem.empty()) return problem;
    if (encoding == kWavExtensible) {
        // The count at offset 16 tells how many bytes follow the first 18, so it must be at least
        // 40 - 18 = 22. It is read only once the chunk is known to hold 40 bytes.
        if (size < kExtensibleFormatChunkSize || u16(format + 16) < kExtensibleFormatChunkSize - 18)
            return "is too short for its extensible format";
        // The real encoding is at bytes 24 and 25 and the rest of the GUID at 26 to 39, the end of
        // the 40. From here on the sample size is judged as for a plain format.
        encoding = u16(format + 24);
        if (std::memcmp(format + 26, kSubFormatTail, sizeof kSubFormatTail) != 0 ||
            (encoding != kWavPcm && encoding != kWavFloat))
            return "gives an extensible format the game does not play";
    }
    if (std::string problem = wavEncodingProblem(encoding, bits); !problem.empty()) return problem;
    // Two channels of 16 bits must give 2 * 2 = 4. Channels and bits have passed their checks by
    // now, so an accepted block size is never zero; `wavProblem` relies on that.
    if (blockAlign != channels * (bits / 8u))
        return "gives a block size of " + std::to_string(blockAlign) + " bytes for " + std::to_string(channels) +
               " channels of " + std::to_string(bits) + " bits";
    return {};
}

// A chunk's four-letter name as the log shows it.
std::string chunkName(const uint8_t* id) {
    std::string name;
    // Bytes outside printable ASCII become '?', so a damaged name cannot put control characters
    // into the log.
    for (int i = 0; i < 4; ++i) name += (id[i] >= 0x20 && id[i] < 0x7f) ? char(id[i]) : '?';
    return "\"" + name + "\"";
}

struct WavLoop {
    uint32_t start, end;  // sample frames, the end included
};

// The sampler chunk's loops that the mixer plays (forward ones), or why they cannot be read.
std::string samplerProblem(const uint8_t* sampler, size_t size, std::vector<WavLoop>& loops) {
    if (size < kSamplerChunkSize) return "the WAV sampler chunk is cut short";
    const uint32_t count = u32(sampler + 28);
    // Dividing the room left avoids a product of `count` that could overflow: a chunk of 84 bytes
    // has room for (84 - 36) / 24 = 2 loops. Bytes left over are accepted.
    if (count > (size - kSamplerChunkSize) / kSamplerLoopSize)
        return "the WAV sampler chunk gives " + std::to_string(count) + " loops and holds fewer";
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* loop = sampler + kSamplerChunkSize + size_t(i) * kSamplerLoopSize;
        // Loops of other types are passed over and their bounds go unchecked. Those kept are
        // judged by the caller at the end, as the data chunk may come after this one.
        if (u32(loop + 4) == kForwardLoop) loops.push_back({u32(loop + 8), u32(loop + 12)});
    }
    return {};
}

std::string wavProblem(const uint8_t* data, size_t size) {
    // The size that the RIFF header gives at offset 4 is not compared with the file's.
    if (size < 12 || std::memcmp(data + 8, "WAVE", 4) != 0) return "the RIFF file is not a WAVE file";
    // Zero also means that no format chunk has been met yet.
    size_t blockAlign = 0;
    size_t dataSize = 0;
    bool hasData = false;
    std::vector<WavLoop> loops;
    // Every chunk is walked, as the tune reader reads them all and allocates what each one declares.
    for (size_t at = 12; at + 8 <= size;) {
        const uint8_t* id = data + at;
        const uint32_t length = u32(data + at + 4);
        const size_t body = at + 8;
        const bool isFormat = std::memcmp(id, "fmt ", 4) == 0;
        // The loop's condition keeps `body` within `size`, so the subtraction cannot wrap, whereas
        // `body + length` might. Past this test the whole chunk can be read.
        if (length > size - body)
            return isFormat ? "the WAV format chunk is cut short"
                            : "the WAV chunk " + chunkName(id) + " is cut short";
        if (isFormat) {
            if (blockAlign != 0) return "the WAV file has two format chunks";
            if (std::string problem = wavFormatProblem(data + body, length); !problem.empty())
                return "the WAV format chunk " + problem;
            blockAlign = u16(data + body + 12);
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (blockAlign == 0) return "the WAV data chunk comes before its format chunk";
            // This leaves at least one frame for the division after the loop.
            if (length < blockAlign) return "the WAV data chunk holds no whole sample";
            hasData = true;
            dataSize = length;
        } else if (std::memcmp(id, "smpl", 4) == 0) {
            if (std::string problem = samplerProblem(data + body, length, loops); !problem.empty()) return problem;
        }
        // Chunks start at even distances, so an odd length is followed by a padding byte: a body
        // at 20 of length 5 puts the next chunk at 26. If the file ends without that byte, the
        // loop simply stops, as it does when fewer than 8 bytes remain.
        at = body + length + (length & 1);
    }
    if (blockAlign == 0) return "the WAV file has no format chunk";
    if (!hasData) return "the WAV file has no data chunk";
    // A last partial frame is not counted. A loop's end is included, so with 100 frames the
    // highest end allowed is 99.
    const size_t frames = dataSize / blockAlign;
    for (const WavLoop& loop : loops)
        if (loop.start > loop.end || loop.end >= frames)
            return "the WAV sampler chunk gives a loop from " + std::to_string(loop.start) + " to " +
                   std::to_string(loop.end) + ", outside the " + std::to_string(frames) + " samples";
    return {};
}

uint32_t oggCrc(const uint8_t* data, size_t size) {
    // The table is made on the first call and shared afterwards. Each entry is the remainder for
    // one top byte, which lets the loop below take a byte at a time, highest bit first, starting
    // from zero and with no inversion at the end.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // The page's own checksum field counts as zero.
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : data[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

std::string oggProblem(const uint8_t* data, size_t size) {
    if (size < kOggPageHeaderSize) return "the first Ogg page is cut short";
    if (data[4] != 0) return "the first Ogg page has the unknown version " + std::to_string(data[4]);
    // Bit 0x02 marks the beginning of a stream and bit 0x01 a packet continued from an earlier
    // page, which a first page cannot have.
    if ((data[5] & 0x02) == 0 || (data[5] & 0x01) != 0) return "the Ogg file does not begin with its first page";
    const size_t segments = data[26];
    if (kOggPageHeaderSize + segments > size) return "the first Ogg page is cut short";
    size_t bodySize = 0;
    // At most 255 segments of 255 bytes add up to 65025, so the sum cannot overflow.
    for (size_t i = 0; i < segments; ++i) bodySize += data[kOggPageHeaderSize + i];
    const size_t pageSize = kOggPageHeaderSize + segments + bodySize;
    if (pageSize > size) return "the first Ogg page is cut short";
    // The checksum covers the whole page, so it has to wait until the page is known to lie within
    // the file.
    if (oggCrc(data, pageSize) != u32(data + 22)) return "the first Ogg page is damaged (its checksum is wrong)";

    // The identification header is the page's first packet, and whole within the page.
    size_t packetSize = 0;
    // A packet goes on through segments of 255 bytes and ends with the first shorter one: 255 then
    // 45 is a packet of 300 bytes, and one of exactly 255 is followed by a segment of 0. If the
    // loop runs out, the packet continues on another page or the page has no segments.
    size_t segment = 0;
    for (; segment < segments; ++segment) {
        packetSize += data[kOggPageHeaderSize + segment];
        if (data[kOggPageHeaderSize + segment] < 255) break;
    }
    if (segment == segments) return "the first Ogg page holds no whole header";
    const uint8_t* header = data + kOggPageHeaderSize + segments;
    // Seven bytes are required before the type and the name are compared; the 30 required next
    // cover every offset read below, up to 29.
    if (packetSize < 7 || header[0] != 1 || std::memcmp(header + 1, "vorbis", 6) != 0)
        return "the Ogg file holds no Vorbis sound";
    if (packetSize < kVorbisIdHeaderSize) return "the Vorbis identification header is cut short";
    if (const uint32_t version = u32(header + 7); version != 0)
        return "the Vorbis identification header gives the unknown version " + std::to_string(version);
    if (std::string problem = channelsProblem(header[11]); !problem.empty())
        return "the Vorbis identification header " + problem;
    if (std::string problem = rateProblem(u32(header + 12)); !problem.empty())
        return "the Vorbis identification header " + problem;
    // One byte holds both exponents, the short block's in the low half: 0xB8 gives 1 << 8 = 256
    // and 1 << 11 = 2048. As the short one may not exceed the long one, one limit on each bounds
    // them both on both sides.
    const int shortBlock = header[28] & 0x0F, longBlock = header[28] >> 4;
    if (shortBlock < kSmallestBlockExponent || longBlock > kLargestBlockExponent || shortBlock > longBlock)
        return "the Vorbis identification header gives block sizes of " + std::to_string(1 << shortBlock) +
               " and " + std::to_string(1 << longBlock);
    if ((header[29] & 1) == 0) return "the Vorbis identification header is damaged (no framing bit)";
    return {};
}

}  // namespace

std::string SoundFileProblem(const uint8_t* data, size_t size) {
    // With a size of zero `data` is not touched, so it may be null then.
    if (size == 0) return "the file is empty";
    if (startsWith(data, size, "RIFF")) return wavProblem(data, size);
    if (startsWith(data, size, "OggS")) return oggProblem(data, size);
    return "it is neither a WAV nor an Ogg Vorbis file";
}

}  // namespace platform
