/*
 * Moves mono float samples to and from sound files. The writers build the whole file in memory, as
 * a WAV header with 16-bit samples or as Ogg pages from the Vorbis encoder, and pass the bytes to
 * one commit step that touches the disk only when they differ. The reader picks the decoder by the
 * file's first bytes, not by its name, and keeps only the first channel. The level measurement
 * runs on top of that reader, so what it reports is what the written file decodes to.
 */
#include "audio_io.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "../common/data_files.h"

namespace soundgen {
namespace {

// Low byte first, as RIFF needs on any machine. Bits above the lowest 16 are dropped, and Put32
// uses this by passing its two halves, low half first.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF), Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The clamp must come before the conversion: 1.2 would scale to 39320, which wraps to a negative
// number in 16 bits and is heard as a crack. Here it becomes 32767, and -1 becomes -32767.
int16_t ToPcm(float s) {
    return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

// A file that cannot be opened counts as different, so Commit goes on to write it.
bool SameContent(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

// Written beside and renamed, so that an interrupted build never leaves half a file behind. A file
// that would not change is left as it is (and so is its time), so the archive is not repacked.
bool Commit(const std::string& path, const std::vector<uint8_t>& bytes) {
    return SameContent(path, bytes) || datatools::WriteFileReplacing(path, bytes);
}

uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Get16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

}  // namespace

bool WriteWav(const std::string& path, const Buffer& samples, int rate) {
    std::vector<uint8_t> out;
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36. With 1000 samples the field is 2036 and the file 2044
    // bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(rate));
    // Bytes per second, then bytes per frame: one channel of two bytes each. Both must change if
    // the channel count or sample width does.
    Put32(out, uint32_t(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) Put16(out, uint16_t(ToPcm(s)));
    return Commit(path, out);
}

bool WriteOgg(const std::string& path, const Buffer& samples, int rate, double quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // The encoder refuses rate and quality pairs it has no mode for. The info was initialised
    // already, so it is cleared on this path too.
    if (vorbis_encode_init_vbr(&info, 1, rate, float(quality)) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x51A7E);  // a fixed serial number keeps rebuilt files identical

    std::vector<uint8_t> out;
    ogg_page page;
    // With `all` false only pages that are full come out; with true the last, partly filled page
    // is forced out as well. The page points into the stream's own memory, so its bytes are copied
    // at once.
    auto flushPages = [&](bool all) {
        while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Vorbis in Ogg wants the audio to begin on a fresh page, so the three header packets are
    // flushed before any sound goes in.
    flushPages(true);

    const size_t chunk = 4096;
    ogg_packet packet;
    for (size_t at = 0;; at += chunk) {
        // 10000 samples give counts of 4096, 4096, 1808 and then 0. That last round is needed:
        // writing 0 samples tells the encoder that the sound has ended, and the loops below then
        // drain what it still holds.
        size_t count = at < samples.size() ? std::min(chunk, samples.size() - at) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            std::memcpy(buffer[0], samples.data() + at, count * sizeof(float));
        }
        vorbis_analysis_wrote(&dsp, int(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                flushPages(false);
            }
        }
        if (count == 0) break;
    }
    flushPages(true);
    // Cleared in reverse order of setup, since the block refers to the dsp state and that to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return Commit(path, out);
}

bool ReadSamples(const std::string& path, DecodedSound& sound, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "missing";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sound = DecodedSound();
    // The length test comes first so that the comparisons never read past a short file. Whatever
    // is not RIFF/WAVE is tried as Ogg Vorbis further down.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        size_t pos = 12;
        int bits = 0;
        while (pos + 8 <= bytes.size()) {
            uint32_t size = Get32(&bytes[pos + 4]);
            const uint8_t* body = &bytes[pos + 8];
            // The loop condition guarantees pos + 8 bytes, so the subtraction cannot go below
            // zero.
            if (size > bytes.size() - pos - 8) {
                error = "chunk runs past the end";
                return false;
            }
            if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
                sound.channels = Get16(body + 2);
                sound.rate = int(Get32(body + 4));
                bits = Get16(body + 14);
            } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
                // bits is still 0 when no fmt chunk came before the data, so that order is refused
                // here as well.
                if (bits != 16 || sound.channels < 1 || sound.rate <= 0) {
                    error = "not 16-bit PCM";
                    return false;
                }
                // A frame holds one sample for each channel: 400 bytes of stereo are 100 frames,
                // and the loop takes the first sample of each.
                size_t frames = size / 2 / size_t(sound.channels);
                sound.samples.reserve(frames);
                for (size_t i = 0; i < frames; ++i)
                    sound.samples.push_back(
                        float(int16_t(Get16(body + 2 * i * size_t(sound.channels))) / 32768.0));
                return frames > 0 || (error = "no samples", false);
            }
            // RIFF pads chunks to an even length without counting the pad: a size of 5 moves on by
            // 14.
            pos += 8 + size + (size & 1);
        }
        error = "no data chunk";
        return false;
    }
    OggVorbis_File file;
    FILE* raw = std::fopen(path.c_str(), "rb");
    // Once ov_open succeeds the file belongs to vorbisfile and ov_clear closes it; after a failure
    // it is still ours to close.
    if (!raw || ov_open(raw, &file, nullptr, 0) != 0) {
        if (raw) std::fclose(raw);
        error = "neither WAV nor Ogg Vorbis";
        return false;
    }
    vorbis_info* vi = ov_info(&file, -1);
    sound.rate = int(vi->rate);
    sound.channels = vi->channels;
    float** pcm = nullptr;
    int section = 0;
    for (;;) {
        // May return fewer than the 4096 frames asked for; 0 is the end and a negative value an
        // error or a gap in the data.
        long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got < 0) {
            ov_clear(&file);
            error = "undecodable Ogg stream";
            return false;
        }
        if (got == 0) break;
        sound.samples.insert(sound.samples.end(), pcm[0], pcm[0] + got);
    }
    ov_clear(&file);
    if (sound.samples.empty()) error = "no samples";
    return !sound.samples.empty();
}

bool ReadSoundInfo(const std::string& path, SoundInfo& info, std::string& error) {
    DecodedSound sound;
    info = SoundInfo();
    if (!ReadSamples(path, sound, error)) return false;
    double sum = 0;
    for (float s : sound.samples) {
        info.peak = std::max(info.peak, double(std::fabs(s)));
        sum += double(s) * s;
    }
    info.rate = sound.rate;
    info.channels = sound.channels;
    // ReadSamples returns true only with at least one sample, so neither division by the count
    // meets a zero.
    info.seconds = double(sound.samples.size()) / sound.rate;
    info.rms = std::sqrt(sum / double(sound.samples.size()));
    return true;
}

}  // namespace soundgen
