// The story-script reader: a scene script read into its objects, then every step played and the scene's
// objects run and drawn between steps, as the story screen and the credits do.
#include "frontend/story/TStoryboard.h"
#include "frontend/story/tCredits.h"
#include "fuzz_support.h"

namespace {
void playScene(TStoryboard& scene) {
    g.gameDelta = g.frameDelta = 0.25f;
    // A scene has at most one step per line, so the bound only guards the reader.
    for (size_t step = 0; scene.Complete == 0 && step <= scene.Script.size() + 1; ++step) {
        scene.ReadToNextPause();
        for (int frame = 0; frame < 2; ++frame) {
            for (const TStoryboardObjectRef& object : scene.StoryboardObjects) object->doEvents();
            scene.draw();
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::scratch();
    platform::CreateDir(fuzzsupport::scratch() + "/storyboards");
    fuzzsupport::put("storyboards/Storyboard1.txt", data, size);
    fuzzsupport::put("storyboards/credits.txt", data, size);
    g.gameState = STATE_STORYBOARD_RUN;
    TStoryboard scene;
    scene.init("Storyboard1.txt");
    playScene(scene);
    g.gameState = STATE_CREDITS_RUN;
    tCredits credits;
    credits.init();
    playScene(credits);
    fuzzsupport::expectRead();
    return 0;
}
