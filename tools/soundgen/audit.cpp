/*
 * Measures a decoded sound against a set of limits and describes each breach in words. Edges, mean
 * and peak are tested for both kinds of sound; after that a sound played once is tested for
 * trailing silence, and a loop for a change of level or a jump across its seam. Faults add up, so
 * one sound can report several.
 */
#include "audit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {
namespace {

// Holds at most 159 characters; snprintf cuts longer text. A pattern with one conversion ignores
// `b`.
std::string Format(const char* pattern, double a, double b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

double Rms(const Buffer& samples, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0;
}

}  // namespace

std::vector<std::string> AuditSound(const Buffer& samples, int rate, bool loops, const AuditLimits& limits) {
    std::vector<std::string> faults;
    // Returns at once, because front, back and the divisions below need a sample and a positive
    // rate.
    if (samples.empty() || rate <= 0) return {"no samples"};
    const double first = samples.front(), last = samples.back();
    if (std::fabs(first) > limits.edge) faults.push_back(Format("starts on %.4f, not at rest", first));
    if (std::fabs(last) > limits.edge) faults.push_back(Format("ends on %.4f, not at rest", last));
    double sum = 0, peak = 0;
    for (float s : samples) {
        sum += s;
        peak = std::max(peak, double(std::fabs(s)));
    }
    const double mean = sum / double(samples.size());
    if (std::fabs(mean) > limits.offset) faults.push_back(Format("sits %.4f off zero", mean));
    if (peak >= limits.clip) faults.push_back(Format("clips (peak %.4f)", peak));
    if (!loops) {
        // A sound played once stops where it falls silent.
        const size_t silent = SilentEnd(samples, rate, limits.silence);
        if (double(silent) / rate > limits.silentEnd)
            faults.push_back(Format("ends in %.2f s of silence", double(silent) / rate));
        return faults;
    }

    // At most half the sound, so that head and tail never overlap: 0.1 s at 32000 Hz is 3200
    // samples.
    const size_t window = std::min(samples.size() / 2, size_t(limits.window * rate));
    const double head = Rms(samples, 0, window), tail = Rms(samples, samples.size() - window, window);
    const double louder = std::max(head, tail), quieter = std::min(head, tail);
    // Below 1e-4 both sides are near silence, where a large ratio means nothing.
    if (louder > 1e-4 && louder > quieter * limits.levelRatio)
        faults.push_back(Format("loop seam jumps in level: end %.1f dB, start %.1f dB",
                                20 * std::log10(std::max(tail, 1e-6)), 20 * std::log10(std::max(head, 1e-6))));
    const double step = std::fabs(first - last);
    if (step > limits.seamStep) faults.push_back(Format("loop seam jumps by %.4f", step));
    return faults;
}

}  // namespace soundgen
