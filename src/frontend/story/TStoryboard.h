// A story screen: an illustrated scene between the areas of the campaign, played from a script in the
// folder "storyboards". The script declares the scene's pictures, text boxes and centred texts, then shows
// them step by step; the first step plays at once and the Next button plays each further one. When the
// step that reaches the end has started, the screen leads on into the campaign.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/story/TStoryboardCentredText.h"
#include "frontend/story/TStoryboardImage.h"
#include "frontend/story/TStoryboardObject.h"
#include "frontend/story/TStoryboardTextbox.h"
#include "level/scenery/tSceneryCloudCollection.h"
#include "platform/graphics.h"
#include "shell/tButton.h"
#include "shell/tScreen.h"

class TStoryboard : public tScreen {
public:
    // The script "Storyboard" + n + ".txt" of scene n.
    static std::string scriptName(int storyNumber);

    // Plays the script `name` of the folder "storyboards". A script that cannot be read is logged and
    // plays as an empty one: the screen leads on in its first frame.
    void init(const std::string& name);
    void doEvents() override;
    // The backdrop, the objects, then the button.
    void draw() override;

    // Reads the objects up to "beginshow" (or the end of the script).
    void CreateObjects();
    // Plays the lines up to the next "pause"; "endshow", or the end of the script, completes the scene.
    // Nothing more is read once the scene is complete.
    void ReadToNextPause();

    // The first object of the kind named exactly `name`, or null.
    std::shared_ptr<TStoryboardImage> GetStoryboardImage(const std::string& name) const;
    std::shared_ptr<TStoryboardTextbox> GetStoryboardTextbox(const std::string& name) const;
    std::shared_ptr<TStoryboardCentredText> GetStoryboardCentredText(const std::string& name) const;

    std::vector<std::string> Script;
    size_t ScriptLine = 0;
    std::vector<TStoryboardObjectRef> StoryboardObjects;
    std::shared_ptr<tButton> NextButton;
    int Complete = 0;
    platform::ImageRef cloudBackground;
    platform::ImageRef stand;
    tSceneryCloudCollectionRef clouds;
    // Milliseconds a step of the credits lasts.
    float maxTime = 9000;

protected:
    // What the story screens and the credits share: the script read, its objects made, the first step
    // played, the backdrop ready. boxes 1 puts the text boxes' lines in boxes.
    void load(const std::string& path, const std::string& buttonTextId, int boxes);
    void runObjects();
    // The stand the pictures come to rest on, drawn under them.
    virtual void drawFrame();

private:
    template <class Kind>
    std::shared_ptr<Kind> find(const std::string& name) const;
    // Appends the object and names it in the index of its layer, unless an earlier one has its name.
    void add(const TStoryboardObjectRef& object);

    int showBoxes_ = 1;
    // The first object of each name, by layer (each kind of object has a layer of its own): a script of many
    // objects and many commands finds each name at once.
    std::unordered_map<std::string, TStoryboardObjectRef> firstByName_[STORY_LAYERS];
};

// One show command of the scripts: its word and what it does with its comma-separated arguments.
struct StoryCommand {
    const char* word;
    void (*run)(TStoryboard& scene, const std::vector<std::string>& args);
};
