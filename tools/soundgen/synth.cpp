/*
 * Turns tone descriptions into samples and shapes the result into a finished sound. RenderNote
 * mixes one note or drum hit into a shared buffer, adding to what is there, so notes may overlap.
 * The effects then rework that buffer in place; reverb and echo never lengthen it, so their tails
 * need room at its end beforehand. FinishSound closes the sound, either as a seamless loop or as a
 * trimmed and faded one-shot. Noise comes from a seeded generator, so the same seed and settings
 * give the same samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Xorshift generator for noise. A state of zero would stay zero through every shift, hence the
// replacement by 1 in the constructor; the multiply and add spread neighbouring seeds far apart.
struct Random {
    uint32_t state;
    explicit Random(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        if (state == 0) state = 1;
    }
    double next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state is never 0, so the quotient runs from just above 0 to just below 2 and the
        // result stays strictly inside -1..1.
        return double(state) / 2147483648.0 - 1.0;
    }
};

// Zero-delay-feedback state-variable filter: stays stable while its cutoff sweeps.
struct Filter {
    // ic1 and ic2 carry the signal from sample to sample, while the rest are coefficients set by
    // tune. Retuning leaves the carried state alone, so a sweep continues without a jump.
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void tune(double cutoff, double q, int rate) {
        // The tangent below grows without bound as the cutoff nears half the rate, so it is held
        // to 0.45 of the rate, where g is about 6.3.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        double g = std::tan(kPi * cutoff / rate);
        k = 1.0 / std::max(q, 0.1);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low, band and high outputs for one sample.
    void run(double x, double& low, double& band, double& high) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

// Correction that rounds off a step in a waveform over one sample either side, which reduces
// aliasing. t is the phase since the step and dt the phase advance per sample. It goes from 0 up
// to 1 just before the step, jumps to -1 on it and returns to 0; elsewhere it is 0.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// One sample of a basic waveform at a phase in 0..1. The triangle and sine have no jumps and need
// no correction; any wave without its own case comes out as a sine.
double Oscillator(int wave, double phase, double dt, double duty) {
    switch (wave) {
        case kWaveTriangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case kWaveSquare: {
            double v = phase < duty ? 1 : -1;
            // The rising edge sits at phase 0 and the falling one at duty, so the second phase is
            // shifted to count from duty. At phase 0 the value is 1 - 1 = 0, halfway up the step;
            // at phase duty it is -1 + 1 = 0.
            return v + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
        }
        case kWaveSaw:
            return 2 * phase - 1 - PolyBlep(phase, dt);
        default:
            return std::sin(2 * kPi * phase);
    }
}

// Moves by equal ratios rather than equal steps, so a pitch glide sounds even: from 200 to 800,
// halfway is 200 * 4^0.5 = 400. A target of 0 or less means no glide, and progress past 1 holds
// the target. The start must be above 0 when a target is set.
double Glide(const Range& r, double progress) {
    if (r.to <= 0 || r.to == r.from) return r.from;
    return r.from * std::pow(r.to / r.from, std::clamp(progress, 0.0, 1.0));
}

// The filters of a voice, retuned every few samples as cutoffs glide or sweep.
struct FilterChain {
    // Held by reference, so the tone must outlive the chain.
    const Tone& tone;
    int rate;
    Filter low, high, band;
    FilterChain(const Tone& t, int r) : tone(t), rate(r) {}
    void tune(double progress, double t) {
        // The LFO depth is in octaves: a depth of 1 swings every cutoff between half and double
        // its glided value.
        double sweep = tone.lfoRate > 0 ? std::pow(2.0, tone.lfoDepth * std::sin(2 * kPi * tone.lfoRate * t)) : 1;
        if (tone.lowpass.set()) low.tune(Glide(tone.lowpass, progress) * sweep, tone.q, rate);
        if (tone.highpass.set()) high.tune(Glide(tone.highpass, progress) * sweep, 0.7, rate);
        if (tone.bandpass.set()) band.tune(Glide(tone.bandpass, progress) * sweep, tone.q, rate);
    }
    double run(double x) {
        double l, b, h;
        // The filters run in series, each replacing x with the output it is named for. Passing x
        // as both input and output works because run takes its input by value.
        if (tone.lowpass.set()) low.run(x, x, b, h);
        if (tone.highpass.set()) high.run(x, l, b, x);
        if (tone.bandpass.set()) band.run(x, l, x, h);
        return x;
    }
};

// Every voice fades in and out over a few milliseconds, so no waveform starts or stops mid-swing (a click).
constexpr double kNoteRamp = 0.003;
constexpr double kDrumRamp = 0.001;

// 0 at either end of a sound `length` seconds long, rising to 1 over `ramp` seconds (a half cosine).
double EdgeRamp(double t, double length, double ramp) {
    // Distance to the nearer end, in ramps. With a 0.003 s ramp, 0.0015 s from either end gives
    // 0.5 and a gain of 0.5. A sound shorter than two ramps never reaches 1.
    double edge = std::min(t, length - t) / ramp;
    if (edge >= 1) return 1;
    if (edge <= 0) return 0;
    return 0.5 - 0.5 * std::cos(kPi * edge);
}

// Mixes one sample in, growing the buffer with silence when the position lies past its end.
void Add(Buffer& out, size_t at, double v) {
    if (at >= out.size()) out.resize(at + 1, 0.0f);
    out[at] += float(v);
}

// A little percussion kit, each drum a few oscillators and a noise source.
void RenderDrum(const Tone& tone, double velocity, Buffer& out, size_t start, int rate, uint32_t seed) {
    Random random(seed);
    double tune = tone.drumTune, dk = tone.drumDecay, gain = tone.gain * velocity;
    // Any length set here must stay within what TailOf reports for that drum.
    double length = 0.4 * dk;
    switch (tone.drum) {
        case kDrumCymbal:
            length = 1.6 * dk;
            break;
        case kDrumOpenHat:
            length = 0.5 * dk;
            break;
        case kDrumTom:
            length = 0.6 * dk;
            break;
        default:
            break;
    }
    size_t n = size_t(length * rate);
    Filter f1;
    double phase = 0, phase2 = 0, l, b, h;
    switch (tone.drum) {
        case kDrumSnare:
            f1.tune(1900 * tune, 0.9, rate);
            break;
        case kDrumHat:
        case kDrumOpenHat:
            f1.tune(7500 * tune, 0.7, rate);
            break;
        case kDrumClap:
            f1.tune(1300 * tune, 1.2, rate);
            break;
        case kDrumShaker:
            f1.tune(5500 * tune, 0.7, rate);
            break;
        case kDrumBlock:
            f1.tune(2500 * tune, 2.0, rate);
            break;
        case kDrumCymbal:
            f1.tune(5000 * tune, 0.7, rate);
            break;
        default:
            f1.tune(3000, 0.7, rate);
            break;
    }
    for (size_t i = 0; i < n; ++i) {
        // Noise is drawn for every sample, even by drums that use it only briefly.
        double t = double(i) / rate, v = 0, noise = random.next();
        double fade = std::min(1.0, (length - t) / 0.01);  // never end on a click
        switch (tone.drum) {
            case kDrumKick: {
                double f = 45 * tune + 110 * tune * std::exp(-t / 0.03);
                // The frequency falls from 155 to 45 Hz at a tune of 1. Summing f / rate keeps the
                // sine continuous while f changes, which sin(2 * pi * f * t) would not.
                phase += f / rate;
                v = std::sin(2 * kPi * phase) * std::exp(-t / (0.16 * dk));
                v += 0.3 * noise * std::exp(-t / 0.002);
                break;
            }
            case kDrumSnare: {
                phase += 190 * tune / rate;
                f1.run(noise, l, b, h);
                // Only the noise decay stretches with drumDecay; the tonal hit always fades with a
                // 0.05 s time constant.
                v = 0.55 * std::sin(2 * kPi * phase) * std::exp(-t / 0.05) + 1.2 * b * std::exp(-t / (0.09 * dk));
                break;
            }
            case kDrumHat:
            case kDrumOpenHat: {
                f1.run(noise, l, b, h);
                v = 0.8 * h * std::exp(-t / ((tone.drum == kDrumHat ? 0.025 : 0.16) * dk));
                break;
            }
            case kDrumClap: {
                f1.run(noise, l, b, h);
                double bursts = 0;
                for (int k = 0; k < 3; ++k) {
                    double tk = t - 0.011 * k;
                    // Three bursts start at 0, 11 and 22 ms. Taking the largest instead of the sum
                    // keeps the envelope at 1 or below where they overlap.
                    if (tk >= 0) bursts = std::max(bursts, std::exp(-tk / 0.006));
                }
                // The tail takes over from the third burst at 22 ms, also starting from 1, so
                // there is no step between them.
                double tail = t > 0.022 ? std::exp(-(t - 0.022) / (0.08 * dk)) : 0;
                v = 1.6 * b * std::max(bursts, tail);
                break;
            }
            case kDrumShaker: {
                f1.run(noise, l, b, h);
                double env = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / (0.035 * dk));
                v = 0.6 * h * env;
                break;
            }
            case kDrumTom:
            case kDrumConga: {
                double base = (tone.drum == kDrumTom ? 110 : 240) * tune;
                // The pitch starts 35% high and settles within a few hundredths of a second: a tom
                // at tune 1 drops from 148.5 to 110 Hz.
                double f = base * (1 + 0.35 * std::exp(-t / 0.02));
                phase += f / rate;
                phase2 += f * 1.52 / rate;
                double decay = (tone.drum == kDrumTom ? 0.22 : 0.11) * dk;
                v = (std::sin(2 * kPi * phase) + 0.25 * std::sin(2 * kPi * phase2) * std::exp(-t / 0.03)) *
                    std::exp(-t / decay);
                v += 0.15 * noise * std::exp(-t / 0.003);
                break;
            }
            case kDrumBlock: {
                phase += 880 * tune / rate;
                phase2 += 880 * tune * 2.76 / rate;
                f1.run(noise, l, b, h);
                v = (std::sin(2 * kPi * phase) + 0.4 * std::sin(2 * kPi * phase2)) * std::exp(-t / (0.028 * dk)) +
                    0.4 * b * std::exp(-t / 0.004);
                break;
            }
            case kDrumCymbal: {
                f1.run(noise, l, b, h);
                phase += 540 * tune / rate;
                phase2 += 540 * tune * 2.41 / rate;
                // One sine modulates the phase of another at a ratio of 2.41, which is not a whole
                // number, so the partials are inharmonic and sound metallic.
                double metal = std::sin(2 * kPi * phase + 3 * std::sin(2 * kPi * phase2));
                v = (0.7 * h + 0.15 * metal) * std::exp(-t / (0.5 * dk));
                break;
            }
        }
        Add(out, start + i, v * gain * std::max(fade, 0.0) * EdgeRamp(t, length, kDrumRamp));
    }
}

}  // namespace

// Accepts a wave or a drum name. A drum sets both wave and drum, since RenderNote looks at drum
// only when wave is kWaveDrum. An unknown name returns false and leaves the tone untouched.
bool ParseWave(const std::string& name, Tone& tone) {
    static const std::map<std::string, int> waves = {{"sine", kWaveSine},     {"triangle", kWaveTriangle},
                                                     {"square", kWaveSquare}, {"saw", kWaveSaw},
                                                     {"noise", kWaveNoise},   {"fm", kWaveFm},
                                                     {"pluck", kWavePluck}};
    static const std::map<std::string, int> drums = {
        {"kick", kDrumKick},   {"snare", kDrumSnare},   {"hat", kDrumHat}, {"openhat", kDrumOpenHat},
        {"clap", kDrumClap},   {"shaker", kDrumShaker}, {"tom", kDrumTom}, {"conga", kDrumConga},
        {"block", kDrumBlock}, {"cymbal", kDrumCymbal}};
    if (auto w = waves.find(name); w != waves.end()) {
        tone.wave = w->second;
        return true;
    }
    if (auto d = drums.find(name); d != drums.end()) {
        tone.wave = kWaveDrum;
        tone.drum = d->second;
        return true;
    }
    return false;
}

// Seconds a sound may need beyond its hold. For drums other than the cymbal, 0.6 is the longest
// length in RenderDrum, the tom's, so shorter drums finish early.
double TailOf(const Tone& tone) {
    if (tone.wave == kWaveDrum) return tone.drum == kDrumCymbal ? 1.6 * tone.drumDecay : 0.6 * tone.drumDecay;
    return tone.release;
}

void RenderNote(const Tone& tone, double freqFrom, double freqTo, double hold, double velocity, Buffer& out,
                size_t start, int rate, uint32_t seed) {
    if (tone.wave == kWaveDrum) {
        RenderDrum(tone, velocity, out, start, rate, seed);
        return;
    }
    Random random(seed);
    // The floor keeps the division in the release envelope away from zero.
    double release = std::max(tone.release, 0.002);
    double length = hold + release;
    size_t n = size_t(length * rate);
    // Grown once up front so the loop can index directly; existing samples are kept and added to.
    if (start + n > out.size()) out.resize(start + n, 0.0f);
    Range pitch{freqFrom, freqTo > 0 ? freqTo : freqFrom};
    // Without a glide time of its own, the glide spans the whole hold. The same progress drives
    // both pitch and filter cutoffs.
    double glideTime = tone.glide > 0 ? tone.glide : std::max(hold, 0.001);
    FilterChain filters(tone, rate);
    // The second oscillator starts at 0.31 of a cycle, so a detuned pair does not begin in step. A
    // lastProgress of -1 marks the filters as not yet tuned.
    double phase = 0, phase2 = 0.31, modPhase = 0, lastProgress = -1;

    // The plucked string: a noise burst circulating in a delay line that loses its highs each pass.
    std::vector<double> line;
    double lineLength = 0, previous = 0, excitation = 0;
    if (tone.wave == kWavePluck) {
        // One period of the string in samples, with its fraction kept for tuning: 110 Hz at 48000
        // gives 436.36. It is fixed from freqFrom, so glide and vibrato do not bend a pluck. At
        // least 2 is needed so that both samples read for interpolation are already written.
        lineLength = std::max(2.0, rate / std::max(freqFrom, 20.0));
        // The line is longer than the delay, so writing at i never overwrites a sample still to be
        // read.
        line.assign(size_t(lineLength) + 4096, 0.0);
    }

    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // Rises linearly to 1, then decays exponentially towards sustain. With no decay the level
        // stays at 1 and sustain has no effect. An attack of 0 skips the first branch, so nothing
        // is divided by zero.
        double env = t < tone.attack ? t / tone.attack
                     : tone.decay > 0
                         ? tone.sustain + (1 - tone.sustain) * std::exp(-(t - tone.attack) / tone.decay)
                         : 1.0;
        // Multiplies the running envelope, so a note released during its attack or decay has no
        // jump. exp(-4.6) is about 0.01, and EdgeRamp takes that last 1% to zero.
        if (t > hold) env *= std::exp(-4.6 * (t - hold) / release);
        env *= EdgeRamp(t, length, kNoteRamp);
        if (tone.tremoloRate > 0)
            env *= 1 - tone.tremoloDepth * 0.5 * (1 - std::cos(2 * kPi * tone.tremoloRate * t));

        double progress = t / glideTime;
        // Retunes on every 16th sample while something moves. The lastProgress test allows one
        // more pass after the glide ends: going from 0.99 to 1.01, that pass lands the cutoffs
        // exactly on their targets. Sample 0 always passes, so the filters are tuned before they
        // first run.
        if ((i & 15) == 0 && (progress <= 1.0 || lastProgress < 1.0 || tone.lfoRate > 0)) {
            filters.tune(progress, t);
            lastProgress = progress;
        }
        double freq = Glide(pitch, progress);
        if (tone.vibratoRate > 0) {
            double onset = std::min(1.0, t / 0.25);  // vibrato grows in, as a player would
            // Vibrato depth is in semitones, hence the division by 12 in the power of two.
            freq *= std::pow(2.0, tone.vibratoDepth * onset * std::sin(2 * kPi * tone.vibratoRate * t) / 12);
        }
        double dt = freq / rate, v = 0;
        switch (tone.wave) {
            case kWaveNoise:
                v = random.next();
                break;
            case kWaveFm: {
                // The modulation index sets the brightness; with fmDecay it fades, so the note
                // mellows towards a plain sine.
                double index = tone.fmIndex * (tone.fmDecay > 0 ? std::exp(-t / tone.fmDecay) : 1);
                v = std::sin(2 * kPi * phase + index * std::sin(2 * kPi * modPhase));
                modPhase += dt * tone.fmRatio;
                modPhase -= std::floor(modPhase);
                break;
            }
            case kWavePluck: {
                size_t size = line.size();
                // Until one full period has passed there is nothing to read back, so the burst
                // fills the line first.
                double read = double(i) - lineLength;
                if (read < 0) {
                    // a soft pick: the burst is smoothed, or every pluck would start with a hiss
                    excitation += (random.next() - excitation) * (0.35 - 0.25 * tone.damping);
                    v = excitation * 2.5;
                } else {
                    size_t a = size_t(read);
                    double frac = read - double(a);
                    // Interpolates between neighbours to keep the fractional period: at i = 1000
                    // with a delay of 436.36, read is 563.64, giving 0.36 of sample 563 and 0.64
                    // of 564.
                    double delayed = line[a % size] * (1 - frac) + line[(a + 1) % size] * frac;
                    // Blending with the previous output is a low-pass that dulls the string on
                    // each pass; the weights sum to 1, so the 0.998 alone sets the loss at the
                    // lowest frequencies.
                    v = 0.998 * (delayed * (1 - tone.damping * 0.5) + previous * tone.damping * 0.5);
                }
                previous = v;
                line[i % size] = v;
                break;
            }
            default:
                v = Oscillator(tone.wave, phase, dt, tone.duty);
        }
        // Detune is in cents, 1200 to the octave. Noise and pluck do not use the phase, so they
        // get no second oscillator; FM is paired with a plain sine. The 0.6 limits the rise in
        // level from adding two voices.
        if (tone.detune != 0 && tone.wave != kWaveNoise && tone.wave != kWavePluck) {
            double dt2 = dt * std::pow(2.0, tone.detune / 1200);
            v = 0.6 * (v + Oscillator(tone.wave == kWaveFm ? kWaveSine : tone.wave, phase2, dt2, tone.duty));
            phase2 += dt2;
            phase2 -= std::floor(phase2);
        }
        phase += dt;
        phase -= std::floor(phase);
        // The envelope is applied after the filters, so their ringing fades out with the note too.
        v = filters.run(v);
        out[start + i] += float(v * env * tone.gain * velocity);
    }
}

void ApplyReverb(Buffer& buffer, int rate, double mix, double size) {
    if (mix <= 0) return;
    const int combTaps[] = {1116, 1188, 1277, 1356, 1422, 1491};
    const int passTaps[] = {556, 441, 341};
    double scale = rate / 44100.0 * (0.6 + 0.8 * size);
    double feedback = 0.72 + 0.25 * std::clamp(size, 0.0, 1.0), damp = 0.3;
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        double store = 0;
    };
    std::vector<Comb> combs;
    // The extra sample keeps a line from being empty, which would make the wrap below divide by
    // zero. At 44100 and a size of 0.5 the scale is 1, so the first comb has 1117 samples.
    for (int taps : combTaps) combs.push_back({std::vector<float>(size_t(taps * scale) + 1, 0.0f)});
    std::vector<std::vector<float>> passes;
    std::vector<size_t> passAt(3, 0);
    for (int taps : passTaps) passes.emplace_back(size_t(taps * scale) + 1, 0.0f);
    for (float& sample : buffer) {
        double in = sample * 0.12, wet = 0;
        for (Comb& c : combs) {
            double out = c.line[c.at];
            // A low-pass inside the loop, so the highs die sooner than the lows. The slot is read
            // before it is overwritten, which gives a delay of the whole line.
            c.store = out * (1 - damp) + c.store * damp;
            c.line[c.at] = float(in + c.store * feedback);
            c.at = (c.at + 1) % c.line.size();
            wet += out;
        }
        for (size_t k = 0; k < passes.size(); ++k) {
            auto& line = passes[k];
            double delayed = line[passAt[k]];
            line[passAt[k]] = float(wet + delayed * 0.5);
            wet = delayed - wet;
            passAt[k] = (passAt[k] + 1) % line.size();
        }
        sample = float(sample + mix * wet);
    }
}

void ApplyEcho(Buffer& buffer, int rate, double delay, double feedback) {
    size_t d = size_t(delay * rate);
    if (d == 0 || feedback <= 0) return;
    // Going forwards in place lets each echo feed the next: with feedback 0.5, a click of 1
    // returns as 0.5 after d samples and 0.25 after 2d. Feedback must stay below 1 for the repeats
    // to fade.
    for (size_t i = d; i < buffer.size(); ++i) buffer[i] += float(buffer[i - d] * feedback);
}

// Makes the buffer exactly length samples, padding a short one with silence. A length of 0 empties
// it, and leaving early there avoids a modulo by zero.
void FoldTail(Buffer& buffer, size_t length) {
    if (buffer.size() <= length || length == 0) {
        buffer.resize(length, 0.0f);
        return;
    }
    // The modulo lets a tail longer than the loop wrap more than once: with a length of 100,
    // sample 250 lands on 50.
    for (size_t i = length; i < buffer.size(); ++i) buffer[i % length] += buffer[i];
    buffer.resize(length);
}

void BlockOffset(Buffer& buffer, int rate) {
    // One pole at about 15 Hz: below anything the instruments play, and its output sums to zero.
    const double pole = 1 - 2 * kPi * 15.0 / rate;
    double previousIn = 0, previousOut = 0;
    for (float& sample : buffer) {
        double out = sample - previousIn + pole * previousOut;
        // The input must be saved before sample is overwritten with the output.
        previousIn = sample;
        previousOut = out;
        sample = float(out);
    }
}

void RemoveMean(Buffer& buffer) {
    if (buffer.empty()) return;
    double sum = 0;
    for (float s : buffer) sum += s;
    const float mean = float(sum / double(buffer.size()));
    for (float& s : buffer) s -= mean;
}

// Counts the samples at the end that lie in 10 ms blocks with an RMS below floor times the peak.
// The result is a whole number of blocks. In an all-zero buffer the threshold is 0 and the first
// block already meets it, so the count is 0.
size_t SilentEnd(const Buffer& buffer, int rate, double floor) {
    float top = 0;
    for (float s : buffer) top = std::max(top, std::fabs(s));
    const double quiet = floor * top;
    const size_t step = std::max<size_t>(1, size_t(rate / 100));
    size_t silent = 0;
    while (silent + step <= buffer.size()) {
        double sum = 0;
        for (size_t i = buffer.size() - silent - step; i < buffer.size() - silent; ++i)
            sum += double(buffer[i]) * buffer[i];
        if (std::sqrt(sum / double(step)) >= quiet) break;
        silent += step;
    }
    return silent;
}

void TrimSilence(Buffer& buffer, int rate, double floor) {
    // At least one sample is kept; an empty buffer becomes a single zero.
    buffer.resize(std::max<size_t>(1, buffer.size() - SilentEnd(buffer, rate, floor)));
}

void FadeEdges(Buffer& buffer, int rate, double in, double out) {
    const size_t size = buffer.size();
    // Capped at the buffer size; fades that overlap multiply. A fade of zero samples skips its
    // loop, and so its division.
    const size_t fadeIn = std::min(size, size_t(in * rate)), fadeOut = std::min(size, size_t(out * rate));
    // Half cosines that reach exactly 0 on the first and the last sample.
    for (size_t i = 0; i < fadeIn; ++i) buffer[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(fadeIn)));
    for (size_t i = 0; i < fadeOut; ++i)
        buffer[size - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(fadeOut)));
}

void MatchSeam(Buffer& buffer, int rate) {
    // The 0.1 s either side of the seam are brought to the same level: the end is raised and the start
    // lowered each by half the difference (at most 12 dB each), easing back to 1 over the 0.3 s beyond.
    constexpr double kWindow = 0.1, kEase = 0.3, kMostGain = 4.0;
    const size_t window = size_t(kWindow * rate), ease = size_t(kEase * rate);
    // The two adjusted stretches take 0.4 s each and must not overlap, so loops shorter than about
    // 0.8 s are left alone.
    if (buffer.size() < 2 * (window + ease)) return;
    auto rms = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i) sum += double(buffer[i]) * buffer[i];
        return std::sqrt(sum / double(window));
    };
    const double head = rms(0), tail = rms(buffer.size() - window);
    // A nearly silent edge has no useful level to match, and dividing by it would demand extreme
    // gains.
    if (head < 1e-6 || tail < 1e-6) return;
    // The geometric mean asks for the same ratio on both sides: a head of 0.1 and a tail of 0.4
    // meet at 0.2, with gains of 2 and 0.5.
    const double meet = std::sqrt(head * tail);
    const double headGain = std::clamp(meet / head, 1 / kMostGain, kMostGain);
    const double tailGain = std::clamp(meet / tail, 1 / kMostGain, kMostGain);
    auto gainAt = [&](size_t fromEdge, double edgeGain) {
        if (fromEdge < window) return edgeGain;
        double along = std::min(1.0, double(fromEdge - window) / double(ease));
        // This curve is flat at both ends, so the gain leaves edgeGain and arrives at 1 without a
        // kink.
        double smooth = along * along * (3 - 2 * along);
        return edgeGain + (1 - edgeGain) * smooth;
    };
    const size_t reach = window + ease;
    for (size_t i = 0; i < reach; ++i) {
        buffer[i] *= float(gainAt(i, headGain));
        buffer[buffer.size() - 1 - i] *= float(gainAt(i, tailGain));
    }
}

// A nonzero loopLength, in samples, selects the loop path. Otherwise the sound is a one-shot,
// where a longest of 0 means no limit.
void FinishSound(Buffer& buffer, int rate, const Ending& ending) {
    constexpr double kLoopEdge = 0.005;
    if (ending.loopLength > 0) {
        // The tail folded onto the start as it sounds on every pass after the first; a loop's own mean
        // is taken out, since a filter would not run on across the seam.
        FoldTail(buffer, ending.loopLength);
        MatchSeam(buffer, rate);
        // The mean is taken after MatchSeam, whose gains would shift it. The fades come last, as
        // subtracting a mean afterwards would lift the edges off zero.
        RemoveMean(buffer);
        FadeEdges(buffer, rate, kLoopEdge, kLoopEdge);
        return;
    }
    // The offset goes first, because a constant level would count as sound and hide the silence
    // from TrimSilence. The cut to longest precedes the fade so that the fade falls on the real
    // end.
    BlockOffset(buffer, rate);
    TrimSilence(buffer, rate, ending.silence);
    if (ending.longest > 0 && buffer.size() > ending.longest) buffer.resize(ending.longest);
    FadeEdges(buffer, rate, 0, ending.fadeOut);
}

// Scales the loudest sample to peak. A practically silent buffer returns false and is left
// unchanged, since scaling it would divide by almost zero.
bool Normalise(Buffer& buffer, double peak) {
    float top = 0;
    for (float s : buffer) top = std::max(top, std::fabs(s));
    if (top < 1e-6f) return false;
    float k = float(peak / top);
    for (float& s : buffer) s *= k;
    return true;
}

}  // namespace soundgen
