#include "level/conversation/tCharacter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/system.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tImages.h"

namespace {
constexpr int SAME = -1;     // the expression keeps the frame shown
constexpr int TALKING = -2;  // frame 2 or 3, drawn afresh each time
constexpr int kExpressions = 6;

// Each character's picture and the frame of its expressions 1 to 6.
struct CharacterLook {
    std::string_view name;  // upper case
    std::string_view imageKey;
    std::array<int, kExpressions> frames;
};
// Expression n reads frames[n - 1]: expression 5 of DIDUDE is frame 5, and its expression 6 keeps
// the frame already shown.
constexpr std::array<CharacterLook, 6> kCharacters{{
    {"ZEVO", "conversation.character.zevo", {0, TALKING, 1, SAME, 5, 4}},
    {"DIDUDE", "conversation.character.didude", {1, TALKING, 0, 4, 5, SAME}},
    {"ZIVA", "conversation.character.ziva", {0, TALKING, 1, SAME, SAME, SAME}},
    {"DUZER", "conversation.character.duzer", {0, TALKING, 1, SAME, 5, 4}},
    {"REZODATRAPPED", "conversation.character.rezoda", {0, 0, 0, 0, 0, 0}},
    {"REZODA", "conversation.character.rezoda2", {0, 1, 0, 0, 0, 0}},
}};
constexpr std::string_view kStrangerImage = "character.zevo";

// The pointer leads into the constant table, so it stays valid for the whole run; null means no
// row has this name.
const CharacterLook* lookOf(const std::string& name) {
    auto row = std::find_if(kCharacters.begin(), kCharacters.end(),
                            [&](const CharacterLook& look) { return bl::sameIgnoringCase(look.name, name); });
    return row == kCharacters.end() ? nullptr : &*row;
}
}  // namespace

tCharacterRef tCharacter::init(const std::string& name, float x, float scale) {
    auto character = std::make_shared<tCharacter>();
    character->name = name;
    character->chooseCharacterImage();
    character->dx = x;
    // Half the picture's height above the bottom edge: on a screen 600 high, a picture 200 high
    // gets dy 500.
    character->dy = float(g.virtualHeight - platform::ImageHeight(character->img) / 2);
    character->scale = scale;
    character->emotion = 1;
    character->frame = 0;
    return character;
}

bool tCharacter::isKnown(const std::string& name) {
    return lookOf(name) != nullptr;
}

void tCharacter::chooseCharacterImage() {
    const CharacterLook* look = lookOf(name);
    img = tImages::getImage(std::string(look ? look->imageKey : kStrangerImage));
}

// The code is stored even when the name or the code is unknown; only the frame then stays as it
// was.
void tCharacter::updateEmotion(int expression) {
    emotion = expression;
    const CharacterLook* look = lookOf(name);
    // Must come before the table is read: expression 0 would otherwise index far outside the six
    // frames.
    if (!look || expression < 1 || expression > kExpressions) return;
    const int to = look->frames[size_t(expression - 1)];
    if (to == TALKING)
        frame = platform::Rand(2, 3);
    else if (to != SAME)
        frame = to;
}

void tCharacter::draw() const {
    // The scale belongs to the platform's drawing state, not to this picture, so it is put back to
    // 1 afterwards; otherwise a mirrored character would mirror what is drawn next.
    platform::SetScale(scale, 1);
    platform::DrawImage(img, dx, dy, frame);
    platform::SetScale(1, 1);
}
