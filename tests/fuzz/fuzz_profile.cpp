// Player profiles as the game reads them at start: the input as a text profile and as an XML copy of
// one, loaded, saved at exit and loaded at the next start, first in the text format and then in XML.
// Whatever the input holds, every profile comes back unchanged and none is lost or made twice.
#include <filesystem>
#include <map>

#include "fuzz_support.h"
#include "shell/bl.h"
#include "shell/tUsers.h"

namespace {

// Profiles are saved with a sync to disk; in memory, where the system has a folder there, that costs little.
// The folder goes when the fuzzer ends.
const std::string& profileFolder() {
    static const std::string folder = [] {
        char pattern[] = "/dev/shm/gamefuzz-profiles-XXXXXX";
        return std::string(mkdtemp(pattern) ? pattern : fuzzsupport::scratch() + "/profiles") + "/";
    }();
    static const bool removedAtExit = (std::atexit([] {
                                           std::error_code ignored;
                                           std::filesystem::remove_all(folder, ignored);
                                       }),
                                       true);
    (void)removedAtExit;
    return folder;
}

// Each loaded profile's stored fields, by id.
std::map<int, std::string> loadedProfiles() {
    std::map<int, std::string> profiles;
    for (const tUserRef& user : tUsers::userList) {
        user->updateRating();
        if (!profiles.emplace(user->id, user->toText()).second) {
            std::fprintf(stderr, "two profiles loaded with the id %d\n", user->id);
            std::abort();
        }
    }
    return profiles;
}

// The next start: the profiles saved at exit are the ones read back.
void expectSameAfterRestart(const std::map<int, std::string>& before, const char* format) {
    tUsers::saveUserDetails();
    tUsers::init();
    if (loadedProfiles() == before) return;
    std::fprintf(stderr, "the profiles changed over a restart in the %s format\n", format);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::scratch();
    const std::string& folder = profileFolder();
    fuzzsupport::freshState();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    g.settingsFolder = folder;
    for (const char* name : {"User1.txt", "User1 - Copy.xml"}) {
        if (FILE* file = std::fopen((folder + name).c_str(), "wb")) {
            if (size) std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
    }
    fuzzsupport::ReadWatch::get().watch(folder + "User1.txt");

    tUsers::init();
    fuzzsupport::expectRead();
    const std::map<int, std::string> loaded = loadedProfiles();
    expectSameAfterRestart(loaded, "text");

    // In another language the profiles are written and read as XML only.
    g.language = 1;
    tUsers::saveUserDetails();
    tUsers::init();
    const std::map<int, std::string> asXml = loadedProfiles();
    if (asXml.size() != loaded.size()) {
        std::fprintf(stderr, "%zu profiles became %zu in XML\n", loaded.size(), asXml.size());
        std::abort();
    }
    expectSameAfterRestart(asXml, "XML");
    bl::closeLog();
    return 0;
}
