// What a built sound must be to play cleanly in the game: no click where it starts or stops, no
// offset from zero, no clipped peaks, and, for a sound that loops, an end that runs on into its start.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct AuditLimits {
    double edge = 0.02;       // first and last sample, of full scale (lossy Ogg adds about 1.5% there)
    double offset = 0.004;    // mean of all samples, of full scale
    double clip = 0.99;       // a peak at or above this has been cut off
    double window = 0.1;      // seconds compared at each side of a loop's seam
    double levelRatio = 1.6;  // the louder window at most this many times the quieter (4 dB)
    double seamStep = 0.03;   // the jump from the last sample to the first, of full scale
    double silence = 1e-3;    // of the peak: quieter than this is silence (-60 dB)
    double silentEnd = 0.25;  // seconds of silence a sound played once may end in
};

// The faults of one decoded sound, each a short sentence; empty when it is clean.
std::vector<std::string> AuditSound(const Buffer& samples, int rate, bool loops, const AuditLimits& limits = {});

}  // namespace soundgen
