// An archive read entry by entry with a password, as the game reads its two data archives.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::scratch();
    fuzzsupport::put("iData.dat", data, size);
    // The seeds are packed with this password by make_seeds.py.
    platform::SetZipStreamPassword("iData.dat", "fuzz-password");
    platform::CheckZipArchive("iData.dat");
    static const char* const kEntries[] = {"a.txt", "imgs/b.png", "IMGS\\B.PNG", "stored.bin", "", "/"};
    for (const char* entry : kEntries) platform::LoadBytes(std::string("zip::iData.dat//") + entry);
    if (auto stream = platform::ReadFile("zip::iData.dat//a.txt")) stream->readLine();
    // Read again once the file changed, so the archive's index is made anew each time.
    platform::ClearZipStreamPasswords();
    fuzzsupport::expectRead();
    return 0;
}
