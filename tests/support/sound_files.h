// Sound files made byte by byte for the tests: WAVs with any format chunk, the first page of an Ogg
// Vorbis file with any identification header, and the table of hostile headers with the cause the game
// gives for each. Header-only, so every test program has it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport::soundfiles {

// Appends the lowest byte first and drops what does not fit: 0x1234 in 4 bytes becomes 34 12 00
// 00, in 1 byte just 34. `bytes` is at most 4, the width of the value.
inline void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Overwrites bytes in place and never lengthens the text, so at + bytes must lie within it.
inline void setLe(std::string& text, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) text[at + size_t(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// The fields of a WAV's format chunk; a case changes some of them.
struct WavFormat {
    // The defaults describe plain PCM (encoding 1), 16-bit mono. The table below also uses 3 for
    // float and 7 for mu-law.
    uint32_t encoding = 1;
    uint32_t channels = 1;
    uint32_t rate = 22050;
    uint32_t bits = 16;
    int blockAlign = -1;  // -1: what the channels and bits need
};

// The size written is that of the body alone, without the zero byte that pads an odd body to an
// even length: "abc" is stored with size 3 and takes 4 bytes. The id must be four characters long;
// this is not checked.
inline std::string chunk(const std::string& id, const std::string& body) {
    std::string out = id;
    putLe(out, uint32_t(body.size()), 4);
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
}

// Gives the 16 bytes of a plain format chunk. The defaults make a block of 1 * (16 / 8) = 2 bytes
// and 22050 * 2 = 44100 bytes a second. A block size of 0 is written as given, since only a
// negative one asks for the computed value.
inline std::string formatBody(const WavFormat& f) {
    const uint32_t align = f.blockAlign >= 0 ? uint32_t(f.blockAlign) : f.channels * (f.bits / 8);
    std::string body;
    putLe(body, f.encoding, 2);
    putLe(body, f.channels, 2);
    putLe(body, f.rate, 4);
    putLe(body, f.rate * align, 4);
    putLe(body, align, 2);
    putLe(body, f.bits, 2);
    return body;
}

// The RIFF size counts everything after itself: the four letters of `kind` and the chunks. The
// default WAV has 24 + 408 bytes of chunks, so the size is 436 and the file 444 bytes long.
inline std::string riff(const std::string& chunks, const char* kind = "WAVE") {
    std::string out = "RIFF";
    putLe(out, uint32_t(4 + chunks.size()), 4);
    return out + kind + chunks;
}

// A short quiet WAV: format chunk, then `samples` bytes of sound.
inline std::string wav(const WavFormat& f = {}, size_t samples = 400) {
    // With the default format each frame takes 2 bytes, so 400 bytes are 200 frames. The loop
    // cases in the table depend on that number.
    return riff(chunk("fmt ", formatBody(f)) + chunk("data", std::string(samples, '\x10')));
}

// A sampler chunk with loops of (type, start, end) in sample frames.
struct SamplerLoop {
    // `end` is the last frame played, not the one after it: in 200 frames a loop may end at 199,
    // and one ending at 200 is refused.
    uint32_t type, start, end;
};
inline std::string sampler(const std::vector<SamplerLoop>& loops) {
    std::string body;
    // Seven zero fields take 28 bytes, then come the loop count and the size of any extra data, 36
    // bytes in all. The table's case with too many loops builds this layout by hand, with a count
    // of 5 and room for one.
    for (int i = 0; i < 7; ++i) putLe(body, 0, 4);
    putLe(body, uint32_t(loops.size()), 4);
    putLe(body, 0, 4);
    // Each loop takes 24 bytes: an identifier, the three values given, a fraction and a play
    // count, where 0 means without end.
    for (const SamplerLoop& loop : loops) {
        putLe(body, 0, 4);
        putLe(body, loop.type, 4);
        putLe(body, loop.start, 4);
        putLe(body, loop.end, 4);
        putLe(body, 0, 4);
        putLe(body, 0, 4);
    }
    return chunk("smpl", body);
}

// The extensible format chunk: 40 bytes, the encoding in its sub-format GUID.
inline std::string extensibleWav(uint32_t subEncoding, bool standardGuid) {
    WavFormat f;
    // 0xFFFE says that the real encoding stands in the sub-format further on.
    f.encoding = 0xFFFE;
    std::string body = formatBody(f);
    // The 22 bytes are 2 of valid bits, 4 of channel mask and 16 of GUID; the GUID's first two
    // bytes are the encoding.
    putLe(body, 22, 2);  // the extension's size
    putLe(body, 16, 2);  // valid bits
    putLe(body, 4, 4);   // channel mask
    putLe(body, subEncoding, 2);
    // The length is given because the text holds zero bytes, and the first of them would otherwise
    // end it.
    body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    // Only the last byte differs, so a reader has to compare the whole GUID to notice.
    if (!standardGuid) body[body.size() - 1] = 'X';
    return riff(chunk("fmt ", body) + chunk("data", std::string(64, '\x10')));
}

// Ogg's checksum starts at 0, takes the highest bit first and has no final inversion. Bytes 22 to
// 25, where the page keeps the checksum itself, count as zero, so the result is the same before
// and after it is filled in.
inline uint32_t oggCrc(const std::string& page) {
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        crc ^= uint32_t(static_cast<unsigned char>(i >= 22 && i < 26 ? 0 : page[i])) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// The fields of an Ogg file's first page and its Vorbis identification header.
struct VorbisId {
    // Seven bytes: the packet type 1 and the codec's name. A replacement should be as long, as
    // "OpusHea" is, or the fields after it move.
    std::string magic = std::string("\x01vorbis", 7);
    uint32_t version = 0;
    uint32_t channels = 2;
    uint32_t rate = 44100;
    // Each half is a power of two, the low one for the short block: 8 gives 256 and B, which is
    // 11, gives 2048. 0x8B swaps them.
    uint8_t blockSizes = 0xB8;  // 256 and 2048
    uint8_t framing = 1;
    uint8_t pageFlags = 0x02;  // the first page of its stream
    // 30 is the full length of the header. The page stores the size in a single byte, so it must
    // stay below 255 for the packet to end on this page.
    size_t packetSize = 30;
    bool rightChecksum = true;
};

// Builds the packet first, then the page header round it, and the checksum last.
inline std::string oggFirstPage(const VorbisId& v) {
    std::string packet = v.magic;
    putLe(packet, v.version, 4);
    putLe(packet, v.channels, 1);
    putLe(packet, v.rate, 4);
    putLe(packet, 0, 4);
    putLe(packet, 128000, 4);
    putLe(packet, 0, 4);
    putLe(packet, v.blockSizes, 1);
    putLe(packet, v.framing, 1);
    // Cuts the finished header or pads it with zeros. A size of 20 keeps the fields up to the
    // first of the three bit rates and loses the rest.
    packet.resize(v.packetSize, '\0');
    std::string page = "OggS";
    page += '\0';
    page += char(v.pageFlags);
    putLe(page, 0, 4);
    putLe(page, 0, 4);
    putLe(page, 0x1234, 4);
    putLe(page, 0, 4);
    putLe(page, 0, 4);  // the checksum, set below
    page += '\x01';
    page += char(packet.size());
    page += packet;
    // This must come after the last change to the page, since the checksum covers the packet too.
    // Adding 1 makes it wrong while all else stays valid.
    setLe(page, 22, oggCrc(page) + (v.rightChecksum ? 0 : 1), 4);
    return page;
}

// The file is a std::string because its contents hold zero bytes, which a plain C string could not
// carry.
struct HeaderCase {
    const char* name;
    std::string file;
    const char* cause;  // empty: the header is one the game plays
};

// Each call builds the files anew. The two helpers start from a header the game plays and change
// only what the case names, so the cause can be put down to that change.
inline std::vector<HeaderCase> headerCases() {
    auto with = [](std::function<void(WavFormat&)> change) {
        WavFormat f;
        change(f);
        return wav(f);
    };
    auto ogg = [](std::function<void(VorbisId&)> change) {
        VorbisId v;
        change(v);
        return oggFirstPage(v);
    };
    // A valid 16-bit mono format chunk, shared by the cases that go wrong in other chunks.
    const std::string format = chunk("fmt ", formatBody({}));
    // The 44-byte file of a tune that once stopped the game: a format chunk with 0 channels.
    std::string zeroChannels = riff(chunk("fmt ", formatBody({.channels = 0, .blockAlign = 0})) + "data");
    // The data chunk announces 8 bytes and none follow, giving 12 + 24 + 8 = 44 bytes. The cause
    // expected is still the 0 channels, so the format has to be judged before the missing sound.
    putLe(zeroChannels, 8, 4);
    return {
        {"16-bit mono", wav(), ""},
        {"8-bit stereo", with([](WavFormat& f) { f.bits = 8, f.channels = 2; }), ""},
        {"24-bit", with([](WavFormat& f) { f.bits = 24; }), ""},
        {"float", with([](WavFormat& f) { f.encoding = 3, f.bits = 32; }), ""},
        {"mu-law", with([](WavFormat& f) { f.encoding = 7, f.bits = 8; }), ""},
        {"extensible PCM", extensibleWav(1, true), ""},
        {"chunks before the format and an odd one", riff(chunk("LIST", "abc") + format + chunk("data", "xy")), ""},
        {"a looped tune", riff(format + chunk("data", std::string(400, '\x10')) + sampler({{0, 10, 199}})), ""},
        {"Vorbis", oggFirstPage({}), ""},
        {"the 44-byte tune with 0 channels", zeroChannels, "the WAV format chunk gives 0 channels"},
        {"300 channels", with([](WavFormat& f) { f.channels = 300; }), "the WAV format chunk gives 300 channels"},
        {"rate 0", with([](WavFormat& f) { f.rate = 0; }),
         "the WAV format chunk gives a rate of 0 samples a second"},
        {"rate too high", with([](WavFormat& f) { f.rate = 4'000'000; }), "gives a rate of 4000000 samples"},
        {"12 bits", with([](WavFormat& f) { f.bits = 12; }), "gives 12 bits a sample for the encoding 1"},
        {"0 bits", with([](WavFormat& f) { f.bits = 0; }), "gives 0 bits a sample"},
        {"64-bit float", with([](WavFormat& f) { f.encoding = 3, f.bits = 64; }), "gives 64 bits a sample"},
        {"block size 0", with([](WavFormat& f) { f.blockAlign = 0; }),
         "the WAV format chunk gives a block size of 0 bytes for 1 channels of 16 bits"},
        {"block size too big", with([](WavFormat& f) { f.blockAlign = 7; }), "gives a block size of 7 bytes"},
        {"compressed WAV", with([](WavFormat& f) { f.encoding = 2, f.bits = 4; }),
         "gives the encoding 2, which the game does not play"},
        {"extensible with another GUID", extensibleWav(1, false), "an extensible format the game does not play"},
        {"extensible ADPCM", extensibleWav(2, true), "an extensible format the game does not play"},
        {"format chunk too short", riff(chunk("fmt ", formatBody({}).substr(0, 14)) + chunk("data", "ab")),
         "the WAV format chunk is 14 bytes long, too short"},
        {"format chunk cut short", wav().substr(0, 30), "the WAV format chunk is cut short"},
        {"no format chunk", riff(chunk("data", "abcd")), "the WAV data chunk comes before its format chunk"},
        {"only other chunks", riff(chunk("LIST", "abcd")), "the WAV file has no format chunk"},
        {"no data chunk", riff(format), "the WAV file has no data chunk"},
        {"two format chunks", riff(format + format + chunk("data", "ab")), "the WAV file has two format chunks"},
        {"no sound in the data chunk", wav({}, 0), "the WAV data chunk holds no whole sample"},
        {"a chunk longer than the file", riff(format + "LIST\xff\xff\xff\xff"),
         "the WAV chunk \"LIST\" is cut short"},
        {"a data chunk longer than the file", wav().substr(0, 60), "the WAV chunk \"data\" is cut short"},
        {"a data chunk of 1 GB in a small file",
         wav({.encoding = 7, .bits = 8}).substr(0, 40) + std::string("\x40\x00\x00\x49", 4),
         "the WAV chunk \"data\" is cut short"},
        {"a sampler chunk with more loops than it holds",
         riff(format + chunk("data", "ab") +
              chunk("smpl", std::string(28, '\0') + std::string("\x05\0\0\0", 4) + std::string(4 + 24, '\0'))),
         "the WAV sampler chunk gives 5 loops and holds fewer"},
        {"a loop past the end", riff(format + chunk("data", std::string(400, '\x10')) + sampler({{0, 10, 200}})),
         "the WAV sampler chunk gives a loop from 10 to 200, outside the 200 samples"},
        {"a loop the wrong way round",
         riff(format + sampler({{0, 50, 40}}) + chunk("data", std::string(400, '\x10'))),
         "gives a loop from 50 to 40"},
        {"a sampler chunk cut short", riff(format + chunk("smpl", "abc") + chunk("data", "ab")),
         "the WAV sampler chunk is cut short"},
        {"a RIFF file of another kind", riff(format, "AVI "), "the RIFF file is not a WAVE file"},
        {"just RIFF", "RIFF", "the RIFF file is not a WAVE file"},
        {"Vorbis with 0 channels", ogg([](VorbisId& v) { v.channels = 0; }),
         "the Vorbis identification header gives 0 channels"},
        {"Vorbis with 9 channels", ogg([](VorbisId& v) { v.channels = 9; }), "header gives 9 channels"},
        {"Vorbis with rate 0", ogg([](VorbisId& v) { v.rate = 0; }), "header gives a rate of 0 samples a second"},
        {"Vorbis blocks too small", ogg([](VorbisId& v) { v.blockSizes = 0xB5; }),
         "header gives block sizes of 32 and 2048"},
        {"Vorbis blocks the wrong way round", ogg([](VorbisId& v) { v.blockSizes = 0x8B; }),
         "header gives block sizes of 2048 and 256"},
        {"Vorbis without framing", ogg([](VorbisId& v) { v.framing = 0; }), "damaged (no framing bit)"},
        {"Vorbis version 1", ogg([](VorbisId& v) { v.version = 1; }), "header gives the unknown version 1"},
        {"Vorbis header cut short", ogg([](VorbisId& v) { v.packetSize = 20; }),
         "the Vorbis identification header is cut short"},
        {"wrong checksum", ogg([](VorbisId& v) { v.rightChecksum = false; }),
         "the first Ogg page is damaged (its checksum is wrong)"},
        {"not the first page", ogg([](VorbisId& v) { v.pageFlags = 0; }),
         "the Ogg file does not begin with its first page"},
        {"Ogg of another codec", ogg([](VorbisId& v) { v.magic = "OpusHea"; }),
         "the Ogg file holds no Vorbis sound"},
        {"Ogg page cut short", oggFirstPage({}).substr(0, 40), "the first Ogg page is cut short"},
        {"just OggS", "OggS", "the first Ogg page is cut short"},
        {"empty", "", "the file is empty"},
        {"text", "not a sound at all", "it is neither a WAV nor an Ogg Vorbis file"},
    };
}

}  // namespace testsupport::soundfiles
