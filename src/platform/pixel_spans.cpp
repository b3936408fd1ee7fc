/*
 * Routes each row operation on 32-bit pixels through one table of function pointers, picked once
 * for the processor the program runs on. The eight-pixel table is taken if there is one, otherwise
 * the narrow table built here. Each public function passes its arguments unchanged to its entry in
 * that table, so both the pixel sums and any handling of short rows belong to the kernels.
 */
#include "platform/pixel_spans.h"

#include "platform/pixel_span_kernels.h"

namespace platform::detail {

#if defined(__SSE2__)
const SpanKernels& narrowSpanKernels() {
    return SpanKernelsOf<Sse2Pixels>::kernels;
}
#else
const SpanKernels& narrowSpanKernels() {
    // The entries are matched to SpanKernels by position alone. Blend and add share a signature,
    // as do their tinted forms, so swapping them would still compile and draw wrongly. Being
    // static, the table outlives the call that returns a reference to it.
    static constexpr SpanKernels kernels{
        [](uint32_t* to, const uint32_t* from, int count) { blendRest(to, from, 0, count); },
        [](uint32_t* to, const uint32_t* from, int count, uint8_t alpha) {
            evenlyRest(to, from, 0, count, alpha);
        },
        [](uint32_t* to, const uint32_t* from, int count, Modulation by, bool opaque) {
            modulatedRest(to, from, 0, count, by, opaque);
        },
        [](uint32_t* pixels, int count, Modulation by) { tintRest(pixels, 0, count, by); },
        [](uint32_t* to, const uint32_t* from, int count) { addRest(to, from, 0, count); },
        [](uint32_t* to, const uint32_t* from, int count, Modulation by) { blendTintedRest(to, from, 0, count, by); },
        [](uint32_t* to, const uint32_t* from, int count, Modulation by) { addTintedRest(to, from, 0, count, by); },
    };
    return kernels;
}
#endif

#if !defined(GAME_HAVE_AVX2_SPANS)
// Defined only when the build has no AVX2 file to supply it; null makes the choice below fall back
// to the narrow table.
const SpanKernels* wideSpanKernels() {
    return nullptr;
}
#endif

namespace {

// The processor does not change while the program runs: chosen once, as the program starts (a row copy
// is made for every row of every copy, too often to ask each time whether the choice is made yet).
const SpanKernels* const chosenKernels = wideSpanKernels() ? wideSpanKernels() : &narrowSpanKernels();

// Usable only after chosenKernels is initialised: until then the pointer is null, so other files'
// static constructors must not copy rows.
const SpanKernels& spans() {
    return *chosenKernels;
}

}  // namespace

void blendSpan(uint32_t* to, const uint32_t* from, int count) {
    spans().blend(to, from, count);
}

void blendSpanEvenly(uint32_t* to, const uint32_t* from, int count, uint8_t alpha) {
    spans().evenly(to, from, count, alpha);
}

void blendSpanModulated(uint32_t* to, const uint32_t* from, int count, Modulation by, bool opaque) {
    spans().modulated(to, from, count, by, opaque);
}

void tintSpan(uint32_t* pixels, int count, Modulation by) {
    spans().tint(pixels, count, by);
}

void addSpan(uint32_t* to, const uint32_t* from, int count) {
    spans().add(to, from, count);
}

void blendSpanTinted(uint32_t* to, const uint32_t* from, int count, Modulation by) {
    spans().blendTinted(to, from, count, by);
}

void addSpanTinted(uint32_t* to, const uint32_t* from, int count, Modulation by) {
    spans().addTinted(to, from, count, by);
}

}  // namespace platform::detail
