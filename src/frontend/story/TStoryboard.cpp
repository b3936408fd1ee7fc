/*
 * Plays a story scene from a line-based script in two phases that share one read position,
 * ScriptLine. CreateObjects reads the declaration blocks and builds the objects, then
 * ReadToNextPause runs show commands up to a pause, once during load and again for each click on
 * Next. Commands reach objects by name through a per-layer index and start their moves, pops or
 * fades; the objects then carry these on in their own doEvents. Once Complete is 1, doEvents asks
 * bl for the next game state and the scene is over.
 */
#include "frontend/story/TStoryboard.h"

#include <map>

#include "frontend/story/storyScript.h"
#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/soundLib.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {

constexpr const char* kScriptFolder = "storyboards\\";
constexpr float kButtonX = 920;
constexpr float kButtonY = 720;
// Where the scenes' pictures come to rest: the centre of their stand.
constexpr float kStandX = 512;
constexpr float kStandY = 262;

using Properties = std::map<std::string, std::string>;

// A key the block never gave reads as an empty string, so the object makers need no checks of
// their own.
std::string property(const Properties& properties, const std::string& key) {
    auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

// A "text:" value that names a text of the table shows that text, anything else shows as written. A bracketed
// ID the table lacks is logged by the table; a plain text is looked up quietly.
std::string shownText(const std::string& value) {
    // The size test comes first because front and back may not be called on an empty string. When
    // the table has no text for the ID, the bracketed value itself is shown, which keeps the gap
    // visible on screen.
    if (value.size() >= 2 && value.front() == '[' && value.back() == ']') {
        const std::string localized = tss::gettxt(value);
        return localized.empty() ? value : localized;
    }
    // The ID is matched without regard to case and the first match decides; if its text is empty,
    // the value is shown as written.
    for (const auto& entry : tss::systemStrings)
        if (bl::sameIgnoringCase(entry->id, value)) return entry->text.empty() ? value : entry->text;
    return value;
}

// One kind of object block: its begin and end lines and how its properties make the object.
struct ObjectKind {
    // These words are compared with the lower-cased script line, so they must be written in lower
    // case here or they would never match.
    const char* begin;
    const char* end;
    // boxes is passed to every maker so that they share one signature; only the text box uses it.
    TStoryboardObjectRef (*make)(const Properties& properties, int boxes);
};

const ObjectKind kObjectKinds[] = {
    {"begincreateimage", "endcreateimage",
     [](const Properties& p, int) -> TStoryboardObjectRef {
         return TStoryboardImage::init(property(p, "name"), property(p, "filename"));
     }},
    {"begincreatetextbox", "endcreatetextbox",
     [](const Properties& p, int boxes) -> TStoryboardObjectRef {
         return TStoryboardTextbox::init(property(p, "name"), shownText(property(p, "text")), property(p, "font"),
                                         boxes);
     }},
    {"begincreatecentredtext", "endcreatecentredtext",
     [](const Properties& p, int) -> TStoryboardObjectRef {
         return TStoryboardCentredText::init(property(p, "name"), shownText(property(p, "text")),
                                             property(p, "font"));
     }},
};

// The argument n, trimmed; empty past the last one.
std::string arg(const std::vector<std::string>& args, size_t n) {
    // Scripts may leave out trailing arguments: a missing one becomes an empty string here instead
    // of a read past the end of the list.
    return n < args.size() ? storyScript::trimmed(args[n]) : std::string();
}
int intArg(const std::vector<std::string>& args, size_t n) {
    return bl::toInt(arg(args, n));
}
float floatArg(const std::vector<std::string>& args, size_t n) {
    return bl::toFloat(arg(args, n));
}

// Runs `act` on the object of the kind named by the first argument; a name no object has is logged.
template <class Kind, class Act>
void onObject(std::shared_ptr<Kind> found, const std::string& name, const char* what, Act act) {
    if (found) {
        act(*found);
        return;
    }
    bl::writelog(std::string("The story script names no ") + what + " \"" + name + "\".");
}

// Showing and hiding share this one path and differ only in the hide flag. The arguments are the
// name, four whole numbers, two decimals and a final text, handed on in that order.
void imageMove(TStoryboard& scene, const std::vector<std::string>& a, int hide) {
    const std::string name = arg(a, 0);
    onObject(scene.GetStoryboardImage(name), name, "picture", [&](TStoryboardImage& image) {
        image.ImageMove(intArg(a, 1), intArg(a, 2), intArg(a, 3), intArg(a, 4), floatArg(a, 5), floatArg(a, 6),
                        arg(a, 7), hide);
    });
}

void textBoxMove(TStoryboard& scene, const std::vector<std::string>& a, int hide) {
    const std::string name = arg(a, 0);
    onObject(scene.GetStoryboardTextbox(name), name, "text box", [&](TStoryboardTextbox& box) {
        box.TextBoxMove(intArg(a, 1), intArg(a, 2), intArg(a, 3), intArg(a, 4), floatArg(a, 5), floatArg(a, 6),
                        arg(a, 7), hide);
    });
}

// ReadToNextPause searches this table from the top and runs the first entry whose word equals the
// command's name. A new script command needs just an entry here; a word without one is passed over
// without a log line.
const StoryCommand kCommands[] = {
    {"showimagemove", [](TStoryboard& s, const std::vector<std::string>& a) { imageMove(s, a, 0); }},
    {"hideimagemove", [](TStoryboard& s, const std::vector<std::string>& a) { imageMove(s, a, 1); }},
    {"showtextboxmove", [](TStoryboard& s, const std::vector<std::string>& a) { textBoxMove(s, a, 0); }},
    {"hidetextboxmove", [](TStoryboard& s, const std::vector<std::string>& a) { textBoxMove(s, a, 1); }},
    {"showimagepop",
     [](TStoryboard& s, const std::vector<std::string>& a) {
         onObject(s.GetStoryboardImage(arg(a, 0)), arg(a, 0), "picture", [&](TStoryboardImage& image) {
             image.ImagePopIn(intArg(a, 1), intArg(a, 2), floatArg(a, 3), floatArg(a, 4), arg(a, 5));
         });
     }},
    {"showtextpop",
     [](TStoryboard& s, const std::vector<std::string>& a) {
         onObject(s.GetStoryboardTextbox(arg(a, 0)), arg(a, 0), "text box", [&](TStoryboardTextbox& box) {
             box.TextBoxPopIn(intArg(a, 1), intArg(a, 2), floatArg(a, 3), floatArg(a, 4), arg(a, 5));
         });
     }},
    {"hideimagefade",
     [](TStoryboard& s, const std::vector<std::string>& a) {
         onObject(s.GetStoryboardImage(arg(a, 0)), arg(a, 0), "picture",
                  [&](TStoryboardImage& image) { image.ImageFade(floatArg(a, 1), floatArg(a, 2), arg(a, 3)); });
     }},
    {"showcentredtext",
     [](TStoryboard& s, const std::vector<std::string>& a) {
         onObject(s.GetStoryboardCentredText(arg(a, 0)), arg(a, 0), "centred text",
                  [&](TStoryboardCentredText& text) { text.ShowAt(intArg(a, 1), intArg(a, 2), floatArg(a, 3)); });
     }},
    {"hidecentredtext",
     [](TStoryboard& s, const std::vector<std::string>& a) {
         onObject(s.GetStoryboardCentredText(arg(a, 0)), arg(a, 0), "centred text",
                  [&](TStoryboardCentredText& text) { text.HideAfter(floatArg(a, 1)); });
     }},
    // The picture's name is taken as written: a blank after the colon is part of it.
    {"showimage",
     [](TStoryboard& s, const std::vector<std::string>& a) {
         // The name bypasses arg, which would trim it, so the check for an empty list has to be
         // made here before a[0] is read.
         const std::string name = a.empty() ? std::string() : a[0];
         onObject(s.GetStoryboardImage(name), name, "picture",
                  [&](TStoryboardImage& image) { image.ImageShow(float(intArg(a, 1)), float(intArg(a, 2))); });
     }},
    {"settimer", [](TStoryboard& s, const std::vector<std::string>& a) { s.maxTime = floatArg(a, 0); }},
    // The Next button is always there.
    {"shownextbutton", [](TStoryboard&, const std::vector<std::string>&) {}},
};

}  // namespace

std::string TStoryboard::scriptName(int storyNumber) {
    return "Storyboard" + std::to_string(storyNumber) + ".txt";
}

void TStoryboard::init(const std::string& name) {
    // The 1 asks for boxed text lines and reaches the text boxes by way of showBoxes_.
    load(kScriptFolder + name, "[Storyboard_button_next]", 1);
    soundLib::playMusic("TellMeAStory", 0, 0);
}

// The order matters. The old objects and state are cleared first, showBoxes_ is set before
// CreateObjects passes it to the makers, and CreateObjects must leave ScriptLine just past
// "beginshow" for ReadToNextPause to carry on from there.
void TStoryboard::load(const std::string& path, const std::string& buttonTextId, int boxes) {
    StoryboardObjects.clear();
    // The index holds its own references. Left filled, it would still find the previous scene's
    // objects, and emplace would refuse new objects that reuse their names.
    for (auto& names : firstByName_) names.clear();
    // A value of 1 left from an earlier scene would keep ReadToNextPause from reading a single
    // line.
    Complete = 0;
    showBoxes_ = boxes;
    NextButton = tButton::newButton(kButtonX, kButtonY, "button.small", buttonTextId, "standard.24");
    Script = storyScript::readLines(path);
    ScriptLine = 0;
    CreateObjects();
    ReadToNextPause();
    cloudBackground = tImages::getImage("scenery.temple.background.1.layer.1");
    stand = tImages::getImage("story.stand");
    clouds = tSceneryCloudCollection::init("", 0, 0, 1, 1, 0, 0);
    platform::Cls();
}

// At most one block is open at a time. For example, "begincreateimage" opens a block, the property
// lines after it fill the map, and "endcreateimage" makes the picture from them and closes the
// block. Property lines outside a block are ignored. Without a "beginshow" the whole script is
// consumed here, so the first ReadToNextPause finds nothing left and completes the scene.
void TStoryboard::CreateObjects() {
    const ObjectKind* open = nullptr;
    Properties properties;
    while (ScriptLine < Script.size()) {
        const std::string line = storyScript::trimmed(Script[ScriptLine++]);
        const std::string word = storyScript::lowered(line);
        if (word == "beginshow") break;
        bool blockLine = false;
        for (const ObjectKind& kind : kObjectKinds) {
            if (word == kind.begin) {
                // A begin line inside a block starts that block afresh.
                open = &kind;
                properties.clear();
                blockLine = true;
            } else if (open == &kind && word == kind.end) {
                add(kind.make(properties, showBoxes_));
                open = nullptr;
                blockLine = true;
            }
        }
        std::string key, value;
        // If a block gives the same key twice, the later value replaces the earlier one.
        if (!blockLine && open && storyScript::property(line, key, value)) properties[key] = value;
    }
    // The unfinished block makes no object, so commands that name it are logged as well.
    if (open) bl::writelog(std::string("The story script leaves a block open at its show (") + open->begin + ").");
}

// Take a script that shows A, pauses, shows B and ends with "endshow": load plays A and stops
// after the pause, and the first click plays B and sets Complete in the same call. The line that
// stops the reading is already consumed, so the next call starts behind it.
void TStoryboard::ReadToNextPause() {
    while (Complete == 0) {
        if (ScriptLine >= Script.size()) {
            // The end of the script ends the scene as "endshow" would.
            Complete = 1;
            return;
        }
        const std::string line = storyScript::trimmed(Script[ScriptLine++]);
        const std::string word = storyScript::lowered(line);
        if (word == "pause") return;
        if (word == "endshow") {
            Complete = 1;
            return;
        }
        std::string name;
        std::vector<std::string> args;
        // Lines that do not parse as a command, such as blank ones, are meant to be skipped
        // without stopping the step.
        if (!storyScript::command(line, name, args)) continue;
        for (const StoryCommand& command : kCommands) {
            if (name == command.word) {
                command.run(*this, args);
                break;
            }
        }
    }
}

void TStoryboard::add(const TStoryboardObjectRef& object) {
    StoryboardObjects.push_back(object);
    // emplace leaves an existing entry alone, which is what makes the first object of a name win.
    // A later namesake is still in StoryboardObjects, so it is run and drawn although commands
    // cannot reach it.
    firstByName_[object->layer()].emplace(object->Name, object);
}

// The search goes on when a name turns up in a layer but belongs to another kind, so a picture and
// a text box may share a name and each is still found by its own getter.
template <class Kind>
std::shared_ptr<Kind> TStoryboard::find(const std::string& name) const {
    for (const auto& names : firstByName_) {
        auto found = names.find(name);
        if (found == names.end()) continue;
        if (auto object = std::dynamic_pointer_cast<Kind>(found->second)) return object;
    }
    return nullptr;
}

std::shared_ptr<TStoryboardImage> TStoryboard::GetStoryboardImage(const std::string& name) const {
    return find<TStoryboardImage>(name);
}

std::shared_ptr<TStoryboardTextbox> TStoryboard::GetStoryboardTextbox(const std::string& name) const {
    return find<TStoryboardTextbox>(name);
}

std::shared_ptr<TStoryboardCentredText> TStoryboard::GetStoryboardCentredText(const std::string& name) const {
    return find<TStoryboardCentredText>(name);
}

// Objects run layer by layer, and in script order within a layer, the same order in which draw
// paints them.
void TStoryboard::runObjects() {
    for (int layer = 0; layer < STORY_LAYERS; ++layer)
        for (const TStoryboardObjectRef& object : StoryboardObjects)
            if (object->layer() == layer) object->doEvents();
}

void TStoryboard::doEvents() {
    // The objects run before the button is handled, so what a click starts gets its first update
    // in the next frame.
    runObjects();
    NextButton->doEvents();
    if (NextButton->hasBeenClicked == 1) {
        NextButton->hasBeenClicked = 0;
        ReadToNextPause();
    }
    // This is tested every frame and not just after a click, because a script without a pause is
    // already complete when load returns.
    if (Complete == 1) {
        g.gameState = bl::moveOnFromStory();
        return;
    }
    clouds->doEvents();
}

void TStoryboard::draw() {
    platform::DrawImage(cloudBackground, float(g.virtualWidth / 2), float(g.virtualHeight / 2));
    clouds->draw();
    for (int layer = 0; layer < STORY_LAYERS; ++layer) {
        // The frame goes in just before the picture layer: it covers the layers below and is
        // covered by the pictures and whatever lies above them.
        if (layer == STORY_LAYER_PICTURES) drawFrame();
        for (const TStoryboardObjectRef& object : StoryboardObjects)
            if (object->layer() == layer) object->draw();
    }
    NextButton->draw();
}

// The pictures' frame is a stand round the place they rest at, under them: lines drawn from the top of the screen
// to its bottom over the pictures looked like faults of the screen, cutting through every picture that slid past.
void TStoryboard::drawFrame() {
    platform::DrawImage(stand, kStandX, kStandY);
}
