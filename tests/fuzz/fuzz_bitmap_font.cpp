// A bitmap-font file (.fmf) read, measured and drawn.
#include "fuzz_support.h"
#include "shell/TBitmapFont.h"

// Loads the input as a font through a stream; a TBitmapFontLoadException is an accepted outcome,
// and a font that loads must cope with a two-byte letter, a line break and wrapping.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::scratch();
    auto font = std::make_shared<TBitmapFont>();
    fuzzsupport::InputStream stream(data, size);
    try {
        font->Load(stream, platform::kImageFiltered);
    } catch (const TBitmapFontLoadException&) {
        return 0;
    }
    font->GetTxtWidth("Aa 0\xc3\xa9");
    font->GetFontHeight();
    font->DrawText("Aa 0\n\xc3\xa9", 100, 100);
    font->DrawTextMaxWidth("Aa 0 Aa 0 Aa 0", 100, 100, 40);
    return 0;
}
