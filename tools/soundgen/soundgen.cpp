// The sound tool: synthesises the game's effects and tunes from the recipes and scores in
// data/sounds/, and checks the sound table against the built files.
//
//   soundgen effects <effects.txt> <out folder> [id ...]   every effect (or the named ones)
//   soundgen tune    <score.txt> <out.ogg>                 one tune
//   soundgen info    <file> ...                            length and levels of built sounds
//   soundgen check   <sound.ini> <sound folder>            every file the table names is a playable sound
//   soundgen audit   <sound.ini> <sound folder>            and plays cleanly (ends at rest, no offset,
//                                                          no clipping, loops that join)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../common/data_files.h"
#include "audio_io.h"
#include "audit.h"
#include "shell/lineCommand.h"
#include "synth.h"

namespace soundgen {
namespace {

using datatools::Split;

// Carries the message of a fault up to main. It does not derive from std::exception, so the
// std::logic_error handler in Number lets it pass, and main needs a separate handler for it.
struct ParseError {
    std::string text;
};

// Never returns, so a function such as Number may end on a call to it without a return value. The
// readers and builders catch the error on its way up and throw it again with the path, and in the
// readers the line number, put in front.
[[noreturn]] void Fail(const std::string& text) {
    throw ParseError{text};
}

// A "#" at the start of a word starts a comment; inside a word it is a sharp.
void StripComment(std::string& line) {
    // In "bp=C#4 # bright" the first # follows a letter and stays, while the second follows a
    // blank and cuts the line there. The blank left at the end does no harm, since Words skips it.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line.erase(i);
            return;
        }
}

// Splits at any white space, so indentation, tabs and the carriage return of a Windows line ending
// all vanish. A blank line gives an empty list, which the readers test for before they look at
// word 0.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

double Number(const std::string& text) {
    try {
        // `used` tells how many characters stod took: for "3x" it is 1 of 2, so the text is
        // refused instead of being read as 3. stod also accepts "inf" and "nan", which the
        // isfinite test stops. Text with no number in it, or one too large such as 1e999, makes
        // stod throw a logic_error, which ends in the same message.
        size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) Fail("bad number \"" + text + "\"");
        return v;
    } catch (const std::logic_error&) {
        Fail("bad number \"" + text + "\"");
    }
}

// A whole number, clamped to lo..hi before it is converted (a huge value must not wrap).
int Whole(const std::string& text, int lo, int hi) {
    // The fraction is cut off, not rounded, so 2.9 gives 2. A value outside the limits is no
    // error: a rate of 100000 with limits 8000 and 48000 gives 48000.
    return int(std::clamp(Number(text), double(lo), double(hi)));
}

// A time in seconds, at least `least`; longer than ten minutes is a slip that would ask for gigabytes.
double Seconds(const std::string& text, double least) {
    constexpr double kLongest = 600;
    double v = Number(text);
    if (v > kLongest) Fail("time " + text + " is longer than 600 s");
    // A negative or tiny time is raised to `least` without a message, while one that is too long
    // is an error. Exactly 600 still passes.
    return std::max(v, least);
}

// "A4", "F#3", "Bb5" as a MIDI note number; -1 when it is not a note name.
int NoteNumber(const std::string& name) {
    // Counted in semitones above C, because octave numbers change at C and not at A.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // Each test of `at` guards the next read, as "F#" and "A-" end before an octave digit. Exactly
    // one digit must remain, so "A10" is not a note name.
    if (at >= name.size()) return -1;
    bool negative = name[at] == '-';
    if (negative) ++at;
    if (at >= name.size() || name.size() - at > 1 || !std::isdigit(static_cast<unsigned char>(name[at])))
        return -1;
    int octave = (name[at] - '0') * (negative ? -1 : 1);
    // "A4" gives 12 * 5 + 9 = 69, "F#3" gives 12 * 4 + 6 = 54 and "C-1" gives 0. A sharp may cross
    // into the next octave: "B#4" is 12 * 5 + 12 = 72, the same as "C5".
    return 12 * (octave + 1) + semitone;
}

// Equal temperament counted from A4: note 69 is 440 Hz and 12 notes more double it, so 81 is 880
// Hz. Fractions of a note work too.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// A frequency: Hz or a note name.
double Frequency(const std::string& text) {
    // The name is tried first, and whatever is not one must be a plain number. Note 0 is valid, so
    // only negative results fall through to Number.
    int note = NoteNumber(text);
    return note >= 0 ? MidiToHz(note) : Number(text);
}

// "440>220" runs from 440 to 220 Hz; "A4" alone stays at 440, as both ends get the same value.
// Names and numbers may be mixed, as in "A4>220".
Range ParseRange(const std::string& text) {
    std::vector<std::string> ends = Split(text, '>');
    if (ends.empty() || ends.size() > 2) Fail("bad range \"" + text + "\"");
    Range r{Frequency(ends[0]), 0};
    r.to = ends.size() == 2 ? Frequency(ends[1]) : r.from;
    if (r.from <= 0 || r.to <= 0) Fail("range must be above 0: \"" + text + "\"");
    return r;
}

// A count outside least..most is an error, so a caller that asks for at least two values can read
// v[0] and v[1] without testing the size.
std::vector<double> Numbers(const std::string& text, size_t least, size_t most) {
    std::vector<double> values;
    for (const std::string& part : Split(text, ',')) values.push_back(Number(part));
    if (values.size() < least || values.size() > most) Fail("wrong number of values in \"" + text + "\"");
    return values;
}

// Sets one sound-shaping key of a tone; false when the key is not one.
bool SetToneKey(Tone& tone, const std::string& key, const std::string& value) {
    // The tone's wave must be set before any key is read, because d fills a different field on a
    // drum; ParseLayer and ParseScoreLine both run ParseWave first. The drum branch for d has to
    // stay ahead of the plain one, or drums would set the ordinary decay. Most keys pull a value
    // into range without a message, and a key given twice keeps the last value.
    bool drum = tone.wave == kWaveDrum;
    if (key == "a")
        tone.attack = Seconds(value, 0.0005);
    else if (key == "d" && drum)
        tone.drumDecay = std::clamp(Number(value), 0.05, 20.0);
    else if (key == "d")
        tone.decay = Seconds(value, 0.0);
    else if (key == "s")
        tone.sustain = std::clamp(Number(value), 0.0, 1.0);
    else if (key == "r")
        tone.release = Seconds(value, 0.002);
    else if (key == "gain")
        tone.gain = Number(value);
    else if (key == "duty")
        tone.duty = std::clamp(Number(value), 0.05, 0.95);
    else if (key == "detune")
        tone.detune = Number(value);
    else if (key == "glide")
        tone.glide = Seconds(value, 0.0);
    else if (key == "q")
        tone.q = std::clamp(Number(value), 0.3, 20.0);
    else if (key == "damp")
        tone.damping = std::clamp(Number(value), 0.0, 1.0);
    else if (key == "tune")
        tone.drumTune = std::clamp(Number(value), 0.1, 8.0);
    else if (key == "lp")
        tone.lowpass = ParseRange(value);
    else if (key == "hp")
        tone.highpass = ParseRange(value);
    else if (key == "bp")
        tone.bandpass = ParseRange(value);
    else if (key == "vib") {
        auto v = Numbers(value, 2, 2);
        tone.vibratoRate = v[0], tone.vibratoDepth = v[1];
    } else if (key == "trem") {
        auto v = Numbers(value, 2, 2);
        tone.tremoloRate = v[0], tone.tremoloDepth = std::clamp(v[1], 0.0, 1.0);
    } else if (key == "lfo") {
        auto v = Numbers(value, 2, 2);
        tone.lfoRate = v[0], tone.lfoDepth = v[1];
    } else if (key == "fm") {
        auto v = Numbers(value, 2, 3);
        // The third value may be left out: fm=2,3 sets the decay to 0, and fm=2,3,0.5 sets it to
        // 0.5.
        tone.fmRatio = v[0], tone.fmIndex = v[1], tone.fmDecay = v.size() > 2 ? v[2] : 0;
    } else
        return false;
    return true;
}

std::pair<std::string, std::string> KeyValue(const std::string& word) {
    // Splits at the first "=", so a later one stays in the value. An empty key is refused here,
    // but an empty value is passed on, and the number parsers then reject it.
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) Fail("expected key=value, got \"" + word + "\"");
    return {word.substr(0, eq), word.substr(eq + 1)};
}

// Turns an id into a seed that is the same on each run, so that a rebuild gives the same random
// choices. The multiplication wraps in 32 bits, and the cast to uint8_t makes the result
// independent of whether char is signed.
uint32_t HashText(const std::string& text) {
    uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// A small generator with its own state, so that each user gets a sequence that depends on its seed
// alone. The order of the draws matters: one more draw changes all the later values.
struct Random {
    uint32_t state;
    // A state of 0 would stay 0 under the shifts and xors below, so seed 0 is replaced by 1.
    explicit Random(uint32_t seed) : state(seed ? seed : 1) {}
    double unit() {  // 0..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state is at least 1 and at most 4294967295, so the result is always above 0 and
        // below 1.
        return double(state) / 4294967296.0;
    }
};

// ---------------------------------------------------------------------------------------------
// Effects: "effect <id> key=value..." followed by indented layer lines "<wave> <freq> key=value...".

struct Layer {
    // Wave and sound-shaping keys, set through ParseWave and SetToneKey. The fields after it say
    // when the tone is played, how often and how much it varies.
    Tone tone;
    Range freq{440, 440};
    std::vector<double> notes;  // Hz; when given, one note per step instead of `freq`
    // `at` is the start, `duration` the length of a note and `step` the distance between
    // neighbours in `notes`, all in seconds; velocity is a plain factor.
    double at = 0, duration = 0.1, step = 0.1, velocity = 1;
    int repeats = 1;
    // Repeats start `interval` seconds apart, and each is `repeatGain` times as strong as the one
    // before. jitter is the longest random delay in seconds, spread the widest random shift in
    // semitones, up or down.
    double interval = 0.1, repeatGain = 1, jitter = 0, spread = 0;
    uint32_t seed = 1;
};

struct Effect {
    std::string id;
    int rate = 22050;
    bool ogg = false, loop = false;
    // level is the target handed to Normalise. A length of 0 means that none was given, and
    // quality is used only for Ogg output.
    double level = 0.6, length = 0, quality = 0.3;
    double reverbMix = 0, reverbSize = 0.5, echoDelay = 0, echoFeedback = 0;
    std::vector<Layer> layers;
};

// Word 0 is the wave and word 1 the frequency; the rest are key=value pairs in free order. The
// given seed keeps layers apart and holds unless the line has its own seed=.
Layer ParseLayer(const std::vector<std::string>& words, uint32_t seed) {
    Layer layer;
    layer.seed = seed;
    if (!ParseWave(words[0], layer.tone)) Fail("unknown wave \"" + words[0] + "\"");
    if (words.size() < 2) Fail("a layer needs a frequency (or -)");
    // "-" keeps the default of 440 Hz, which suits a layer that lists its pitches in notes=.
    if (words[1] != "-") layer.freq = ParseRange(words[1]);
    for (size_t i = 2; i < words.size(); ++i) {
        auto [key, value] = KeyValue(words[i]);
        // Tone keys are tried first, so a new layer key must not share a name with one of them or
        // it would never get here.
        if (SetToneKey(layer.tone, key, value)) continue;
        if (key == "at")
            layer.at = Seconds(value, 0.0);
        else if (key == "dur")
            layer.duration = Seconds(value, 0.001);
        else if (key == "vel")
            layer.velocity = Number(value);
        else if (key == "step")
            layer.step = Seconds(value, 0.001);
        else if (key == "jitter")
            layer.jitter = Seconds(value, 0.0);
        else if (key == "spread")
            layer.spread = std::max(Number(value), 0.0);
        else if (key == "repgain")
            layer.repeatGain = Number(value);
        else if (key == "seed")
            layer.seed = uint32_t(Whole(value, 0, INT32_MAX));
        else if (key == "rep") {
            // rep=3,0.2 plays at 0, 0.2 and 0.4 s after the layer's start. The count is clamped
            // before it is converted and then cut to a whole number, so at least one play remains.
            auto v = Numbers(value, 2, 2);
            layer.repeats = int(std::clamp(v[0], 1.0, 400.0));
            layer.interval = std::clamp(v[1], 0.0, 10.0);
        } else if (key == "notes") {
            for (const std::string& note : Split(value, ',')) layer.notes.push_back(Frequency(note));
        } else
            Fail("unknown layer key \"" + key + "\"");
    }
    return layer;
}

// Expects the id in words[1], which ReadEffects has made sure of. Of the two tests on the id, the
// first refuses characters such as "/", and the second refuses names made of dots alone, such as
// "..", which would mean a folder.
void ParseEffectHeader(Effect& effect, const std::vector<std::string>& words) {
    effect.id = words[1];
    // The id becomes a file name in the output folder.
    if (effect.id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-") !=
            std::string::npos ||
        effect.id.find_first_not_of('.') == std::string::npos)
        Fail("effect id \"" + effect.id + "\" is not a plain file name");
    for (size_t i = 2; i < words.size(); ++i) {
        auto [key, value] = KeyValue(words[i]);
        if (key == "rate")
            effect.rate = Whole(value, 8000, 48000);
        else if (key == "level")
            effect.level = std::clamp(Number(value), 0.01, 0.99);
        else if (key == "length")
            effect.length = Seconds(value, 0.0);
        else if (key == "loop")
            effect.loop = Number(value) != 0;
        else if (key == "quality")
            effect.quality = std::clamp(Number(value), -0.1, 1.0);
        else if (key == "format") {
            if (value != "wav" && value != "ogg") Fail("format must be wav or ogg");
            effect.ogg = value == "ogg";
        } else if (key == "reverb") {
            auto v = Numbers(value, 2, 2);
            // Only the size is limited to 0..1; the mix is taken as written, and RenderEffect
            // leaves the reverb out when it is 0 or less.
            effect.reverbMix = v[0], effect.reverbSize = std::clamp(v[1], 0.0, 1.0);
        } else if (key == "echo") {
            auto v = Numbers(value, 2, 2);
            effect.echoDelay = std::clamp(v[0], 0.0, 10.0), effect.echoFeedback = std::clamp(v[1], 0.0, 0.9);
        } else
            Fail("unknown effect key \"" + key + "\"");
    }
    // Tested after all the keys, since loop= may come before length=. RenderEffect relies on it:
    // the length becomes the loop length there.
    if (effect.loop && effect.length <= 0) Fail("a looping effect needs length=");
}

// A line that starts with "effect" opens a new effect, and each other line adds a layer to the
// latest one. Indentation plays no part in this, as Words drops it.
std::vector<Effect> ReadEffects(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::vector<Effect> effects;
    std::set<std::string> ids;
    std::string line;
    int number = 0;
    // The try covers the whole loop, so a fault from any parser below gets the path and the
    // current line number in front, as in "effects.txt:12: bad number".
    try {
        while (std::getline(in, line)) {
            ++number;
            StripComment(line);
            std::vector<std::string> words = Words(line);
            if (words.empty()) continue;
            if (words[0] == "effect") {
                if (words.size() < 2) Fail("effect needs an id");
                effects.emplace_back();
                ParseEffectHeader(effects.back(), words);
                if (!ids.insert(effects.back().id).second) Fail("effect " + effects.back().id + " given twice");
            } else {
                if (effects.empty()) Fail("a layer before the first effect");
                // Looked up again for each line, because adding an effect may move the whole
                // vector and leave an older reference dangling.
                Effect& effect = effects.back();
                // Layer 0 gets the hash of the id, layer 1 that plus 7919, and so on, which gives
                // like layers different noise. It also means that renaming an effect, or putting a
                // layer in the middle, changes the random choices of what follows; a layer added
                // at the end leaves the earlier ones as they were.
                effect.layers.push_back(
                    ParseLayer(words, HashText(effect.id) + uint32_t(effect.layers.size()) * 7919u));
            }
        }
    } catch (const ParseError& error) {
        Fail(path + ":" + std::to_string(number) + ": " + error.text);
    }
    return effects;
}

// Mixes all notes of all layers into one buffer, then applies echo, reverb, the ending and the
// level, in that order. Normalise comes last because the steps before it change the peak.
Buffer RenderEffect(const Effect& effect) {
    Buffer out;
    for (const Layer& layer : effect.layers) {
        // One generator for each layer, so a change to the repeats of one layer does not disturb
        // the others.
        Random random(layer.seed);
        double gain = 1;
        for (int r = 0; r < layer.repeats; ++r, gain *= layer.repeatGain) {
            // With at=0.1 and rep=3,0.2 the third play starts at 0.1 + 2 * 0.2 = 0.5 s, which is
            // sample 11025 at 22050 Hz. No random number is drawn when jitter is 0, and the same
            // goes for spread.
            double start = layer.at + r * layer.interval + (layer.jitter > 0 ? random.unit() * layer.jitter : 0);
            // The draw is stretched to -1..1 and counted in semitones: with spread=2, a draw of
            // 0.75 gives 2^(0.5 * 2 / 12), about 1.06, or one semitone up. Both ends of a sweep
            // are multiplied by it, so its shape is kept.
            double shift = layer.spread > 0 ? std::pow(2.0, (random.unit() * 2 - 1) * layer.spread / 12) : 1;
            // Repeats are 104729 apart and the notes within one repeat 1 apart, so the two series
            // do not meet for lists of notes shorter than that.
            uint32_t seed = layer.seed + uint32_t(r) * 104729u;
            if (layer.notes.empty()) {
                RenderNote(layer.tone, layer.freq.from * shift, layer.freq.to * shift, layer.duration,
                           layer.velocity * gain, out, size_t(start * effect.rate), effect.rate, seed);
                continue;
            }
            for (size_t n = 0; n < layer.notes.size(); ++n)
                RenderNote(layer.tone, layer.notes[n] * shift, layer.notes[n] * shift, layer.duration,
                           layer.velocity * gain, out, size_t((start + double(n) * layer.step) * effect.rate),
                           effect.rate, seed + uint32_t(n));
        }
    }
    // Echo goes before reverb, so the repeats are reverberated as well.
    ApplyEcho(out, effect.rate, effect.echoDelay, effect.echoFeedback);
    if (effect.reverbMix > 0) {
        // Adds silence for the reverb to ring out in: size 0.5 gives 0.4 + 0.8 = 1.2 s, or 26460
        // samples at 22050 Hz.
        out.resize(out.size() + size_t(effect.rate * (0.4 + 1.6 * effect.reverbSize)), 0.0f);
        ApplyReverb(out, effect.rate, effect.reverbMix, effect.reverbSize);
    }
    // A loop gets an exact length, while for a sound played once length= is handed over as an
    // upper limit. With neither, the defaults of Ending stand.
    Ending ending;
    if (effect.loop)
        ending.loopLength = size_t(effect.length * effect.rate);
    else if (effect.length > 0)
        ending.longest = size_t(effect.length * effect.rate);
    FinishSound(out, effect.rate, ending);
    if (!Normalise(out, effect.level)) Fail("effect " + effect.id + " is silent");
    return out;
}

// An empty `only` means all effects. The whole recipe file is parsed either way, so a mistake in
// an effect that was not asked for still stops the build.
int BuildEffects(const std::string& path, const std::string& folder, const std::vector<std::string>& only) {
    std::vector<Effect> effects = ReadEffects(path);
    // Unknown ids are refused before anything is rendered, so that a mistyped name does not pass
    // for a finished build.
    for (const std::string& id : only)
        if (std::none_of(effects.begin(), effects.end(), [&](const Effect& e) { return e.id == id; }))
            Fail("no effect " + id + " in " + path);
    // Holds pointers into `effects`, which must therefore not grow or shrink from here on. The
    // samples of all chosen effects are in memory at the same time.
    std::vector<std::pair<const Effect*, Buffer>> rendered;
    for (const Effect& effect : effects) {
        if (!only.empty() && std::find(only.begin(), only.end(), effect.id) == only.end()) continue;
        if (effect.layers.empty()) Fail(path + ": effect " + effect.id + " has no layers");
        try {
            // RenderEffect names the effect in its message but does not know the file, so the path
            // is added here.
            rendered.emplace_back(&effect, RenderEffect(effect));
        } catch (const ParseError& error) {
            Fail(path + ": " + error.text);
        }
    }
    // Written only when every effect rendered, so a fault never leaves half a set behind.
    std::filesystem::create_directories(folder);
    for (const auto& [effect, samples] : rendered) {
        std::string file = folder + "/" + effect->id + (effect->ogg ? ".ogg" : ".wav");
        bool written = effect->ogg ? WriteOgg(file, samples, effect->rate, effect->quality)
                                   : WriteWav(file, samples, effect->rate);
        if (!written) Fail("cannot write " + file);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Tunes: a header (tempo, beats, instruments), sections of chords, melodies and step patterns,
// and a form that strings the sections together.

struct Instrument {
    // rootOctave places the chord steps: with 3, the root of an A chord is A3. legato scales a
    // note's written length into the time it is held, so 0.9 leaves a small gap before the next.
    // humanise is the share by which loudness varies at random: 0.06 means 0.94 to 1.06 times.
    Tone tone;
    int rootOctave = 3;
    double legato = 0.9, velocity = 1, humanise = 0.06;
};

struct Chord {
    int root = 0;  // MIDI number of the root in octave -1
    // Semitones above the root.
    std::vector<int> intervals;
    // 0 stands for one whole bar; ChordAt puts in the score's beats for it.
    double beats = 0;
};

struct Part {
    std::string instrument;
    // Chooses which of the two lists below is used: bars when true, notes when false.
    bool steps = false;
    std::vector<std::string> bars;                              // step patterns, one string per bar
    std::vector<std::pair<std::vector<double>, double>> notes;  // melody: MIDI notes (empty = rest), beats
};

struct Section {
    std::string name;
    int bars = 1;
    std::vector<Chord> chords;
    std::vector<Part> parts;
};

// ParseScoreLine fills this line by line and RenderScore reads it. The id also seeds the random
// loudness, so renaming a tune changes its fine detail. swing is a share of one step, and the same
// section may stand in `form` more than once.
struct Score {
    std::string id;
    double tempo = 100, swing = 0, level = 0.7, quality = 0.3;
    int beats = 4, rate = 32000;
    bool loop = true;
    double reverbMix = 0, reverbSize = 0.5, echoDelay = 0, echoFeedback = 0;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Section> sections;
    std::vector<std::string> form;
};

// Reads a root, a quality and, after a slash, a length in beats. "F#m7/2" gives root 6, intervals
// 0, 3, 7 and 10, and 2 beats.
Chord ParseChord(const std::string& text) {
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},  {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},      {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}}, {"add9", {0, 4, 7, 14}},
        {"5", {0, 7}},           {"m9", {0, 3, 7, 10, 14}}};
    std::vector<std::string> parts = Split(text, '/');
    std::string name = parts[0];
    Chord chord;
    // Adding octave -1 to the letter makes NoteNumber return the bare semitone above C, such as 9
    // for A, to which StepNotes later adds the octave. A "b" right after the letter is read as a
    // flat, so "Bb" is B flat.
    int root = NoteNumber(name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1) + "-1");
    if (root < 0) Fail("bad chord \"" + text + "\"");
    size_t at = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
    auto quality = kQualities.find(name.substr(at));
    // The rest of the name must match a table entry exactly; nothing left over means a major
    // chord.
    if (quality == kQualities.end()) Fail("unknown chord quality in \"" + text + "\"");
    chord.root = root;
    chord.intervals = quality->second;
    if (parts.size() > 1) chord.beats = Number(parts[1]);
    return chord;
}

// `section` is the state between lines: null while the header is read, else the section that
// chords and parts are added to. The caller keeps it, and this function moves it.
void ParseScoreLine(Score& score, Section*& section, const std::vector<std::string>& w) {
    const std::string& head = w[0];
    // Counts the line's first word too, so need(2) asks for one value after it. It must run before
    // w[1] is read.
    auto need = [&](size_t n) {
        if (w.size() < n) Fail(head + " needs more values");
    };
    // "section" and "form" are recognised inside a section as well, so a new section may start
    // without "end". Other header words are not: a "tempo" inside a section is looked up as an
    // instrument and refused.
    if (section == nullptr || head == "section" || head == "form") {
        if (head == "tune")
            need(2), score.id = w[1];
        else if (head == "tempo")
            need(2), score.tempo = std::clamp(Number(w[1]), 30.0, 300.0);
        else if (head == "beats")
            need(2), score.beats = Whole(w[1], 1, 16);
        else if (head == "swing")
            need(2), score.swing = std::clamp(Number(w[1]), 0.0, 0.5);
        else if (head == "rate")
            need(2), score.rate = Whole(w[1], 8000, 48000);
        else if (head == "level")
            need(2), score.level = std::clamp(Number(w[1]), 0.05, 0.99);
        else if (head == "quality")
            need(2), score.quality = std::clamp(Number(w[1]), -0.1, 1.0);
        else if (head == "loop")
            need(2), score.loop = Number(w[1]) != 0;
        else if (head == "reverb") {
            need(2);
            auto v = Numbers(w[1], 2, 2);
            score.reverbMix = v[0], score.reverbSize = std::clamp(v[1], 0.0, 1.0);
        } else if (head == "echo") {
            need(2);
            auto v = Numbers(w[1], 2, 2);
            score.echoDelay = std::clamp(v[0], 0.0, 10.0), score.echoFeedback = std::clamp(v[1], 0.0, 0.9);
        } else if (head == "instrument") {
            need(3);
            Instrument instrument;
            // The wave has to be known before the keys are read, because SetToneKey treats d
            // differently on a drum.
            if (!ParseWave(w[2], instrument.tone)) Fail("unknown wave \"" + w[2] + "\"");
            for (size_t i = 3; i < w.size(); ++i) {
                auto [key, value] = KeyValue(w[i]);
                if (SetToneKey(instrument.tone, key, value)) continue;
                if (key == "root")
                    instrument.rootOctave = Whole(value, 0, 8);
                else if (key == "legato")
                    instrument.legato = std::clamp(Number(value), 0.05, 4.0);
                else if (key == "vel")
                    instrument.velocity = Number(value);
                else if (key == "human")
                    instrument.humanise = std::clamp(Number(value), 0.0, 0.5);
                else
                    Fail("unknown instrument key \"" + key + "\"");
            }
            // An instrument named again replaces the earlier one for the whole tune, since parts
            // keep only the name and look it up when rendering.
            score.instruments[w[1]] = instrument;
        } else if (head == "section") {
            need(3);
            // Finds or creates the section, so naming one again adds to it and overwrites its bar
            // count. The pointer stays valid as more sections are added, because std::map does not
            // move its elements.
            Section& s = score.sections[w[1]];
            s.name = w[1];
            s.bars = Whole(w[2], 1, 64);
            section = &s;
        } else if (head == "form") {
            // Several form lines are joined in order. A form line also closes the open section.
            for (size_t i = 1; i < w.size(); ++i) score.form.push_back(w[i]);
            section = nullptr;
        } else
            Fail("unknown line \"" + head + "\"");
        return;
    }
    if (head == "end") {
        section = nullptr;
    } else if (head == "chords") {
        for (size_t i = 1; i < w.size(); ++i) section->chords.push_back(ParseChord(w[i]));
    } else {
        need(3);
        // Instruments have to be defined above the sections that use them; this makes the lookup
        // in RenderScore certain to succeed.
        if (!score.instruments.count(head)) Fail("no instrument \"" + head + "\"");
        Part part;
        part.instrument = head;
        if (w[1] == "steps") {
            part.steps = true;
            std::string all;
            // The words are joined before they are split at "|", so blanks inside a pattern are
            // for the reader only: "1.5. 1.5." is one bar of eight steps. Empty bars, such as one
            // before a leading "|", are dropped.
            for (size_t i = 2; i < w.size(); ++i) all += w[i];
            for (const std::string& bar : Split(all, '|'))
                if (!bar.empty()) part.bars.push_back(bar);
            if (part.bars.empty()) Fail("empty step pattern");
        } else if (w[1] == "notes") {
            // A length stays in force until the next one: "A4/2 B4 C5/1" lasts 2, 2 and 1 beats.
            // Each line begins again at 1.
            double beats = 1;
            for (size_t i = 2; i < w.size(); ++i) {
                if (w[i] == "|") continue;  // bar lines are for the reader
                std::vector<std::string> nd = Split(w[i], '/');
                if (nd.size() > 2) Fail("bad note \"" + w[i] + "\"");
                if (nd.size() == 2) beats = Number(nd[1]);
                if (beats <= 0 || beats > 64)
                    Fail("a note lasts more than 0 and at most 64 beats: \"" + w[i] + "\"");
                std::vector<double> pitches;
                // "r" leaves the list empty, which is a rest that still takes up its beats.
                // "C4+E4+G4" sounds three notes together.
                if (nd[0] != "r")
                    for (const std::string& name : Split(nd[0], '+')) {
                        int n = NoteNumber(name);
                        if (n < 0) Fail("bad note \"" + name + "\"");
                        pitches.push_back(n);
                    }
                part.notes.emplace_back(pitches, beats);
            }
        } else
            Fail("expected steps or notes after " + head);
        // A second line for the same instrument continues its melody.
        for (Part& existing : section->parts)
            if (existing.instrument == head && !existing.steps && !part.steps) {
                existing.notes.insert(existing.notes.end(), part.notes.begin(), part.notes.end());
                return;
            }
        // Step lines are not joined: a second one for the same instrument becomes another part
        // that sounds at the same time.
        section->parts.push_back(part);
    }
}

// Parses the lines in order with `section` carried from one to the next, then checks the form. A
// score that returns from here has a form whose names all exist, which RenderScore needs for its
// lookups.
Score ReadScore(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    Score score;
    Section* section = nullptr;
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            StripComment(line);
            std::vector<std::string> words = Words(line);
            if (!words.empty()) ParseScoreLine(score, section, words);
        }
        // Done after the last line, because a form may stand above the sections it names. The line
        // number in these two messages is therefore that of the file's last line.
        if (score.form.empty()) Fail("no form line");
        for (const std::string& name : score.form)
            if (!score.sections.count(name)) Fail("form names unknown section " + name);
    } catch (const ParseError& error) {
        Fail(path + ":" + std::to_string(number) + ": " + error.text);
    }
    return score;
}

// The chord sounding at a beat of a section; the progression repeats when it is shorter.
const Chord* ChordAt(const Section& section, double beat, int beatsPerBar) {
    if (section.chords.empty()) return nullptr;
    double total = 0;
    for (const Chord& c : section.chords) total += c.beats > 0 ? c.beats : beatsPerBar;
    // Folds the beat into one round of the progression. With chords of 4 and 2 beats the total is
    // 6, so beat 7 becomes 1 and lies in the first chord.
    double at = std::fmod(beat, total);
    for (const Chord& c : section.chords) {
        double len = c.beats > 0 ? c.beats : beatsPerBar;
        if (at < len) return &c;
        at -= len;
    }
    // Reached only when rounding leaves `at` a hair beyond the last chord. The pointer belongs to
    // the section and lives as long as it does.
    return &section.chords.back();
}

// The notes a step character stands for, on the chord, with the instrument's root octave.
std::vector<int> StepNotes(char step, const Chord& chord, int rootOctave) {
    // chord.root is 0 to 11, so for A with root octave 3 this is 9 + 48 = 57, which is A3.
    int root = chord.root + 12 * (rootOctave + 1);
    // Picks a chord tone by its place in the chord. Past the end it starts again an octave higher:
    // step 7 on a triad has index 3, which wraps to interval 0 and gives the root plus 12.
    auto tone = [&](size_t index) {
        if (index < chord.intervals.size()) return root + chord.intervals[index];
        return root + 12 + chord.intervals[index % chord.intervals.size()];
    };
    std::vector<int> notes;
    switch (step) {
        case '1':
            notes = {root};
            break;
        case '3':
            notes = {tone(1)};
            break;
        case '5':
            notes = {tone(2)};
            break;
        case '7':
            notes = {tone(3)};
            break;
        case '8':
            notes = {root + 12};
            break;
        case '9':
            notes = {tone(1) + 12};
            break;
        case '0':
            notes = {root - 12};
            break;
        case 'c':
        case 'C':
            for (int interval : chord.intervals) notes.push_back(root + interval + (step == 'C' ? 12 : 0));
            break;
        default:
            Fail(std::string("unknown step \"") + step + "\"");
    }
    return notes;
}

// Plays the form section by section into one buffer, with all parts of a section laid over each
// other from its start. Echo, reverb, the ending and the level follow for the whole tune.
Buffer RenderScore(const Score& score) {
    double beatSeconds = 60.0 / score.tempo;
    double barSeconds = beatSeconds * score.beats;
    double total = 0;
    // At tempo 120 with 4 beats a bar lasts 2 s, so a form of 8 bars is 16 s.
    for (const std::string& name : score.form) total += score.sections.at(name).bars * barSeconds;
    // The six extra seconds hold the release of the last notes and the tail of echo and reverb;
    // those 16 s at 32000 Hz make 704000 samples.
    Buffer out(size_t((total + 6) * score.rate), 0.0f);
    Random random(HashText(score.id));
    double sectionStart = 0;
    uint32_t seed = 1;
    auto play = [&](const Instrument& ins, const std::vector<int>& notes, double at, double hold,
                    double velocity) {
        // Drawn once for each call, so the notes of one chord rise and fall together. The sequence
        // runs through the whole tune, and an added note changes the variation of those played
        // after it.
        double human = 1 + ins.humanise * (random.unit() * 2 - 1);
        for (int note : notes)
            RenderNote(ins.tone, MidiToHz(note), MidiToHz(note), std::max(hold, 0.01),
                       velocity * ins.velocity * human, out, size_t(at * score.rate), score.rate, ++seed);
    };
    for (const std::string& name : score.form) {
        const Section& section = score.sections.at(name);
        for (const Part& part : section.parts) {
            const Instrument& ins = score.instruments.at(part.instrument);
            if (!part.steps) {
                double beat = 0, sectionBeats = section.bars * score.beats;
                for (const auto& [pitches, beats] : part.notes) {
                    // A melody is not repeated, so one that is too short leaves silence, and one
                    // that is too long would sound into the next section. The small margin allows
                    // for rounding when lengths such as 0.333 are summed.
                    if (beat + beats > sectionBeats + 1e-6)
                        Fail("the " + part.instrument + " melody runs past the end of section " + section.name);
                    std::vector<int> notes(pitches.begin(), pitches.end());
                    if (!notes.empty())
                        play(ins, notes, sectionStart + beat * beatSeconds, beats * beatSeconds * ins.legato, 1);
                    beat += beats;
                }
                continue;
            }
            for (int bar = 0; bar < section.bars; ++bar) {
                // Patterns repeat when there are fewer of them than bars: with 2 patterns, bar 5
                // counted from 0 uses the second.
                const std::string& pattern = part.bars[size_t(bar) % part.bars.size()];
                // The number of characters sets the grid: 8 steps in a bar of 4 beats are 0.5
                // beats each, and 16 are 0.25.
                double stepBeats = double(score.beats) / double(pattern.size());
                int perBeat = int(std::lround(1.0 / stepBeats));
                for (size_t i = 0; i < pattern.size(); ++i) {
                    char c = pattern[i];
                    // A "-" is skipped here because the step before it has already counted it
                    // below. At the start of a bar it has no step to lengthen and is silent, so
                    // notes are not held across a bar line.
                    if (c == '.' || c == '-') continue;
                    size_t length = 1;
                    while (i + length < pattern.size() && pattern[i + length] == '-') ++length;
                    double beat = bar * score.beats + double(i) * stepBeats;
                    // Delays each second step when a beat holds two steps or more. At tempo 120
                    // with half-beat steps, a swing of 0.2 is 0.2 * 0.5 * 0.5 = 0.05 s. The chord
                    // is still looked up at the straight beat.
                    double swing = perBeat >= 2 && i % 2 == 1 ? score.swing * stepBeats * beatSeconds : 0;
                    double at = sectionStart + beat * beatSeconds + swing;
                    double hold = double(length) * stepBeats * beatSeconds * ins.legato;
                    // Drums need no chord, so this comes before the chord lookup. Their steps give
                    // strength, not pitch: X is loud, o is soft, and other characters are normal.
                    if (ins.tone.wave == kWaveDrum) {
                        double velocity = c == 'X' ? 1.25 : c == 'o' ? 0.5 : 1.0;
                        play(ins, {0}, at, hold, velocity);
                        continue;
                    }
                    const Chord* chord = ChordAt(section, beat, score.beats);
                    if (!chord) Fail("section " + section.name + " has step notes but no chords");
                    play(ins, StepNotes(c, *chord, ins.rootOctave), at, hold, 1);
                }
            }
        }
        // Moves on by the written bars, not by what was played, so notes may ring over into the
        // next section.
        sectionStart += section.bars * barSeconds;
    }
    ApplyEcho(out, score.rate, score.echoDelay, score.echoFeedback);
    ApplyReverb(out, score.rate, score.reverbMix, score.reverbSize);
    Ending ending;
    // Only the length of the form counts, without the six spare seconds, so the loop comes round
    // exactly on the beat.
    if (score.loop) ending.loopLength = size_t(total * score.rate);
    ending.fadeOut = 0.05;
    FinishSound(out, score.rate, ending);
    if (!Normalise(out, score.level)) Fail("tune " + score.id + " is silent");
    return out;
}

int BuildTune(const std::string& path, const std::string& outPath) {
    Score score = ReadScore(path);
    Buffer samples;
    // Only rendering is wrapped, since messages from ReadScore already carry the path.
    try {
        samples = RenderScore(score);
    } catch (const ParseError& error) {
        Fail(path + ": " + error.text);
    }
    std::filesystem::create_directories(std::filesystem::path(outPath).parent_path());
    if (!WriteOgg(outPath, samples, score.rate, score.quality)) Fail("cannot write " + outPath);
    return 0;
}

// ---------------------------------------------------------------------------------------------

int Info(const std::vector<std::string>& files) {
    int faults = 0;
    for (const std::string& file : files) {
        SoundInfo info;
        std::string error;
        if (!ReadSoundInfo(file, info, error)) {
            std::printf("%-40s FAULT %s\n", file.c_str(), error.c_str());
            ++faults;
            continue;
        }
        // The floor of 1e-9 keeps the logarithm finite, so complete silence prints as -180 dB.
        std::printf("%-40s %7.2f s  %5d Hz  peak %6.1f dB  rms %6.1f dB\n",
                    std::filesystem::path(file).filename().c_str(), info.seconds, info.rate,
                    20 * std::log10(std::max(info.peak, 1e-9)), 20 * std::log10(std::max(info.rms, 1e-9)));
    }
    return faults ? 1 : 0;
}

// One loadsound or loadmusic line of the sound table, split as the game splits it.
struct TableRow {
    // The line number in the table, counted from 1, for the messages of Check.
    int number = 0;
    std::string text;
    bool music = false;
    std::vector<std::string> fields;
    // The loop flag, the last field, when the row has as many fields as the game reads.
    bool complete() const { return fields.size() == (music ? 4u : 3u); }
    // False for an incomplete row, where the last field need not be a flag.
    bool loops() const { return complete() && fields.back() == "1"; }
};

// Collects the sound lines and passes over the others. Returns false only when the file cannot be
// opened; a table without sound lines gives an empty list, which Check and Audit each turn into a
// failure.
bool ReadTable(const std::string& tablePath, std::vector<TableRow>& rows) {
    std::ifstream in(tablePath);
    if (!in) {
        std::fprintf(stderr, "FAULT cannot read %s\n", tablePath.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Removes what is left of a Windows line ending, which would otherwise stick to the last
        // field and turn the flag "1" into something else.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '\'') continue;
        // Read as the game reads the table: the line command's fields.
        bool music = lineCommand::findCommand("loadmusic", line);
        if (!music && !lineCommand::findCommand("loadsound", line)) continue;
        rows.push_back({number, line, music, lineCommand::getArgs(line)});
    }
    return true;
}

// Every loadsound and loadmusic line names a sound that is there and plays; ids are unique; loop
// flags are ones the game takes.
int Check(const std::string& tablePath, const std::string& folder) {
    std::vector<TableRow> rows;
    if (!ReadTable(tablePath, rows)) return 1;
    int effects = 0, tunes = 0, faults = 0;
    std::set<std::string> ids;
    for (const TableRow& row : rows) {
        auto fault = [&](const std::string& what) {
            std::fprintf(stderr, "FAULT %s:%d: %s\n", tablePath.c_str(), row.number, what.c_str());
            ++faults;
        };
        // The fields below are read by position, so a row with the wrong count is reported and
        // skipped. It adds to the faults but not to the effects or tunes.
        if (!row.complete()) {
            fault("wrong number of fields: " + row.text);
            continue;
        }
        const std::vector<std::string>& fields = row.fields;
        std::string kind = row.music ? "music " : "sound ";
        // The kind is part of the key, so a sound and a piece of music may share an id.
        if (!ids.insert(kind + fields[0]).second) fault("id given twice: " + fields[0]);
        if (row.text.find('"') != std::string::npos) fault("quotes are kept by the game: " + row.text);
        // Field 0 is the id and field 1 the file; the flags start at 2, one for a sound and two
        // for music.
        for (size_t i = 2; i < fields.size(); ++i)
            if (fields[i] != "0" && fields[i] != "1") fault("flag must be 0 or 1: " + row.text);
        SoundInfo info;
        std::string error;
        if (!ReadSoundInfo(folder + "/" + fields[1], info, error))
            fault(fields[1] + ": " + error);
        else if (info.seconds < 0.01)
            fault(fields[1] + ": too short");
        ++(row.music ? tunes : effects);
    }
    std::printf("%d effects, %d tunes, %d faults\n", effects, tunes, faults);
    // A table that names no complete row fails too, even with 0 faults, so a wrong or empty table
    // does not pass.
    return faults == 0 && effects + tunes > 0 ? 0 : 1;
}

// Every sound the table names plays cleanly: no click at its ends, no offset, no clipping, and the
// ones the game loops run on across their seam. Rows the check refuses are left to the check.
int Audit(const std::string& tablePath, const std::string& folder) {
    std::vector<TableRow> rows;
    if (!ReadTable(tablePath, rows)) return 1;
    int sounds = 0, faults = 0;
    for (const TableRow& row : rows) {
        if (!row.complete()) continue;
        DecodedSound sound;
        std::string error;
        std::vector<std::string> found;
        // An unreadable file counts as one fault, with the reader's reason as its text, and the
        // remaining rows are still audited.
        if (!ReadSamples(folder + "/" + row.fields[1], sound, error))
            found.push_back(error);
        else
            found = AuditSound(sound.samples, sound.rate, row.loops());
        for (const std::string& fault : found)
            std::fprintf(stderr, "FAULT %s: %s\n", row.fields[1].c_str(), fault.c_str());
        faults += int(found.size());
        ++sounds;
    }
    std::printf("%d sounds, %d faults\n", sounds, faults);
    // As in Check, an audit that met no sounds is a failure.
    return faults == 0 && sounds > 0 ? 0 : 1;
}

}  // namespace
}  // namespace soundgen

// Picks the command by its first word and argument count. Exit codes are 0 for success, 1 for a
// fault found or thrown, and 2 when the arguments match no command and the usage is printed.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 3 && args[0] == "effects")
            return soundgen::BuildEffects(args[1], args[2],
                                          std::vector<std::string>(args.begin() + 3, args.end()));
        if (args.size() == 3 && args[0] == "tune") return soundgen::BuildTune(args[1], args[2]);
        if (args.size() >= 2 && args[0] == "info")
            return soundgen::Info(std::vector<std::string>(args.begin() + 1, args.end()));
        if (args.size() == 3 && args[0] == "check") return soundgen::Check(args[1], args[2]);
        if (args.size() == 3 && args[0] == "audit") return soundgen::Audit(args[1], args[2]);
    } catch (const soundgen::ParseError& error) {
        std::fprintf(stderr, "soundgen: %s\n", error.text.c_str());
        return 1;
    } catch (const std::exception& error) {  // out of memory or a folder that cannot be made
        std::fprintf(stderr, "soundgen: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: soundgen effects <effects.txt> <out folder> [id ...]\n"
                 "       soundgen tune <score.txt> <out.ogg>\n"
                 "       soundgen info <file> ...\n"
                 "       soundgen check <sound.ini> <sound folder>\n"
                 "       soundgen audit <sound.ini> <sound folder>\n");
    return 2;
}
