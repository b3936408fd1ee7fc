// The sound tool's instruments: oscillators with envelopes and filters, built-in drums, and the
// reverb the tunes are mixed through. Everything renders into mono float buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

// A value that may glide from one end to the other over a note ("2000>400").
struct Range {
    double from = 0, to = 0;
    bool set() const { return from > 0; }
};

constexpr int kWaveSine = 0;
constexpr int kWaveTriangle = 1;
constexpr int kWaveSquare = 2;
constexpr int kWaveSaw = 3;
constexpr int kWaveNoise = 4;
constexpr int kWaveFm = 5;
constexpr int kWavePluck = 6;
constexpr int kWaveDrum = 7;

constexpr int kDrumKick = 0;
constexpr int kDrumSnare = 1;
constexpr int kDrumHat = 2;
constexpr int kDrumOpenHat = 3;
constexpr int kDrumClap = 4;
constexpr int kDrumShaker = 5;
constexpr int kDrumTom = 6;
constexpr int kDrumConga = 7;
constexpr int kDrumBlock = 8;
constexpr int kDrumCymbal = 9;

// How one voice sounds. Times in seconds, frequencies in Hz, depths in semitones or octaves.
struct Tone {
    int wave = kWaveSine;
    int drum = kDrumKick;
    double duty = 0.5;
    double attack = 0.005, decay = 0, sustain = 1, release = 0.05;
    double gain = 0.5;
    double vibratoRate = 0, vibratoDepth = 0;  // depth in semitones
    double tremoloRate = 0, tremoloDepth = 0;  // depth 0..1
    double detune = 0;                         // cents; adds a second oscillator
    double fmRatio = 1, fmIndex = 0, fmDecay = 0;
    double glide = 0;  // seconds for a frequency glide; 0 = the note's length
    Range lowpass, highpass, bandpass;
    double q = 0.7;
    double lfoRate = 0, lfoDepth = 0;  // filter sweep, depth in octaves
    double damping = 0.5;              // pluck brightness loss per period
    double drumTune = 1, drumDecay = 1;
};

bool ParseWave(const std::string& name, Tone& tone);

// Adds one note into `out` from sample `start`: held for `hold` seconds, then released.
void RenderNote(const Tone& tone, double freqFrom, double freqTo, double hold, double velocity, Buffer& out,
                size_t start, int rate, uint32_t seed);

// Seconds a note sounds after it is let go.
double TailOf(const Tone& tone);

void ApplyReverb(Buffer& buffer, int rate, double mix, double size);
void ApplyEcho(Buffer& buffer, int rate, double delay, double feedback);

// Folds everything past `length` samples back onto the start, so that a loop rings on across its seam.
void FoldTail(Buffer& buffer, size_t length);

// Takes out a constant offset: a high pass far below the music for sounds played once (its output
// sums to zero), the mean for loops.
void BlockOffset(Buffer& buffer, int rate);
void RemoveMean(Buffer& buffer);

// How many samples at the end stay quieter than `floor` times the peak, in steps of 10 ms; and
// that end dropped.
size_t SilentEnd(const Buffer& buffer, int rate, double floor);
void TrimSilence(Buffer& buffer, int rate, double floor);

// Half-cosine fades over the first `in` and the last `out` seconds, reaching 0 at the very ends.
void FadeEdges(Buffer& buffer, int rate, double in, double out);

// Brings the level of a loop's last and first 0.1 s together, so its seam does not jump.
void MatchSeam(Buffer& buffer, int rate);

// How a rendered sound is finished: as a loop of `loopLength` samples, or once, cut after its last
// sound above `silence` times its peak (and after `longest` samples when that is set), fading out.
struct Ending {
    size_t loopLength = 0;
    size_t longest = 0;
    double silence = 1e-3;
    double fadeOut = 0.005;
};
void FinishSound(Buffer& buffer, int rate, const Ending& ending);

// Scales to the given peak; returns false for silence.
bool Normalise(Buffer& buffer, double peak);

}  // namespace soundgen
