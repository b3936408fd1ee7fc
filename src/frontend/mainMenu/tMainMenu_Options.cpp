/*
 * Shows and changes four settings held in the globals: sound volume, music volume, screen mode and
 * whether conversations are skipped. The static functions hold the rules for stepping a setting
 * and for turning it into a text or text id; init uses them for the first captions,
 * doEvents_buttons for the clicks. Everything is placed relative to dx and dy, so a slide only
 * changes dx and doEvents_keepButtonsInPlace carries the labels and buttons along.
 */
#include "frontend/mainMenu/tMainMenu_Options.h"

#include "frontend/mainMenu/tMainMenu.h"
#include "platform/platform.h"
#include "shell/globals.h"
#include "shell/tImages.h"
#include "shell/tss.h"

namespace {
constexpr int kMaxVolume = 10;
constexpr int kScreenModes = 3;
const char* const kScreenModeCaptions[kScreenModes] = {"[mm_ScreenWindowed]", "[mm_DesktopResolution]",
                                                       "[mm_nativeResoltuion]"};
// What each mode does, under the screen label.
const char* const kScreenModeDetails[kScreenModes] = {
    "[mm_ScreenWindowedDetails]", "[mm_DesktopResolutionDetails]", "[mm_nativeResolutionDetails]"};

// The arrow starts one and a half screen widths to the right, out of sight, until
// doEvents_keepButtonsInPlace gives it its place.
std::shared_ptr<tButton> arrow(const char* image) {
    return tButton::newButton(1.5f * float(g.virtualWidth), 0, image, "", "standard.24");
}
}  // namespace

// 9 gives 10, and 10 would give 11, so it becomes 1. Only volumeDown leads back to 0.
int tMainMenu_Options::volumeUp(int volume) {
    return volume + 1 > kMaxVolume ? 1 : volume + 1;
}

// 1 gives 0, and 0 would give -1, so it stays 0. There is no upper check: 12 gives 11.
int tMainMenu_Options::volumeDown(int volume) {
    return volume - 1 < 0 ? 0 : volume - 1;
}

// Runs 0, 1, 2 and back to 0. A number that is too large also goes to 0, so one click brings it
// back into range.
int tMainMenu_Options::nextScreenMode(int mode) {
    return mode + 1 >= kScreenModes ? 0 : mode + 1;
}

// The mode is used as an array index, so it is checked at both ends: -1 and 3 both give the
// caption of mode 0.
std::string tMainMenu_Options::screenModeCaptionId(int mode) {
    return mode >= 0 && mode < kScreenModes ? kScreenModeCaptions[mode] : kScreenModeCaptions[0];
}

std::string tMainMenu_Options::screenModeDetailId(int mode) {
    return mode >= 0 && mode < kScreenModes ? kScreenModeDetails[mode] : kScreenModeDetails[0];
}

// The setting says whether to skip, the label speaks of showing, so the sense is turned round: 0
// gives the tick and any other value the cross.
std::string tMainMenu_Options::conversationCaptionId(int skipConversations) {
    return skipConversations == 0 ? "[mm_tick]" : "[mm_cross]";
}

// One step is ten per cent: 7 gives "70%".
std::string tMainMenu_Options::volumeText(int volume) {
    return std::to_string(volume * 10) + "%";
}

std::shared_ptr<tMainMenu_Options> tMainMenu_Options::init(tMainMenu* menu) {
    auto board = std::make_shared<tMainMenu_Options>(menu);
    // The profile board without its slate, which the labels and buttons would straddle.
    board->img = tImages::getImage("mm.menuBoard.options");
    board->dy = float(g.virtualHeight / 2);
    board->button_sv_up = arrow("mm.right");
    board->button_sv_down = arrow("mm.left");
    board->button_mv_up = arrow("mm.right");
    board->button_mv_down = arrow("mm.left");
    board->button_fullscreen =
        tButton::newButton(0, 0, "button.big.1", screenModeCaptionId(g.screenMode), "standard.24");
    board->button_conversations =
        tButton::newButton(0, 0, "button.small", conversationCaptionId(g.skipConversations), "symbols3");
    board->button_back = tButton::newButton(0, 0, "button.small", "[mm_back]", "standard.24");
    board->titleText = tLabel::newLabel(0, 0, "[mm_Options]", "standard.36", LABEL_ALIGN_CENTRE);
    board->soundVolumeLabel = tLabel::newLabel(0, 0, "[mm_SoundVolume]", "standard.24", LABEL_ALIGN_LEFT);
    board->musicVolumeLabel = tLabel::newLabel(0, 0, "[mm_MusicVolume]", "standard.24", LABEL_ALIGN_LEFT);
    board->fullscreenlabel = tLabel::newLabel(0, 0, "[mm_FullScreen]", "standard.24", LABEL_ALIGN_LEFT);
    board->fullscreendetail =
        tLabel::newLabel(0, 0, screenModeDetailId(g.screenMode), "standard.12", LABEL_ALIGN_LEFT);
    board->conversationLabel = tLabel::newLabel(0, 0, "[mm_ShowConversations]", "standard.24", LABEL_ALIGN_LEFT);
    // The two level labels start empty, as their text is a computed percentage and not one looked
    // up by id.
    board->soundLevelLabel = tLabel::newLabel(0, 0, "", "standard.24", LABEL_ALIGN_CENTRE);
    board->musicLevelLabel = tLabel::newLabel(0, 0, "", "standard.24", LABEL_ALIGN_CENTRE);
    board->soundLevelLabel->text = volumeText(g.soundVolume);
    board->musicLevelLabel->text = volumeText(g.musicVolume);
    // placeAt comes first because it sets dx, from which the next call places all labels and
    // buttons; the zeros they were made with are only placeholders.
    board->placeAt(0);
    board->doEvents_keepButtonsInPlace();
    return board;
}

void tMainMenu_Options::placeAt(float shown) {
    dx = fromTheRight(shown);
}

// The base class calls this at the end of doEvents in every state, after the slide has moved dx,
// so labels and buttons keep up with the board within the same frame. In a volume row the arrows
// stand at +100 and +300 with the level centred between them at +200.
void tMainMenu_Options::doEvents_keepButtonsInPlace() {
    titleText->reposition(dx, dy - 250);
    soundVolumeLabel->reposition(dx - 300, dy - 90);
    button_sv_down->reposition(dx + 100, dy - 80);
    soundLevelLabel->reposition(dx + 200, dy - 90);
    button_sv_up->reposition(dx + 300, dy - 80);
    musicVolumeLabel->reposition(dx - 300, dy - 10);
    button_mv_down->reposition(dx + 100, dy);
    musicLevelLabel->reposition(dx + 200, dy - 10);
    button_mv_up->reposition(dx + 300, dy);
    fullscreenlabel->reposition(dx - 300, dy + 80);
    // Two lines under the label, clear of it and of the screen-mode button beside them.
    fullscreendetail->reposition(dx - 300, dy + 112);
    button_fullscreen->reposition(dx + 200, dy + 90);
    conversationLabel->reposition(dx - 300, dy + 160);
    button_conversations->reposition(dx + 200, dy + 170);
    button_back->reposition(dx, float(g.virtualHeight / 2 + 260));
}

void tMainMenu_Options::doEvents_buttons() {
    for (const auto& button : {button_sv_up, button_sv_down, button_mv_up, button_mv_down, button_fullscreen,
                               button_conversations, button_back})
        button->doEvents();
    // Rebuilt every frame while the board is shown, so the volume clicks below need not touch the
    // texts. A change made below appears with the next frame's texts.
    soundLevelLabel->text = volumeText(g.soundVolume);
    musicLevelLabel->text = volumeText(g.musicVolume);
    // Clears the mark as it reports the click, so that one click changes a setting once and not
    // again in each following frame.
    auto clicked = [](const std::shared_ptr<tButton>& button) {
        if (button->hasBeenClicked != 1) return false;
        button->hasBeenClicked = 0;
        return true;
    };
    // The sound library applies the volumes every frame, so a change is heard at once.
    if (clicked(button_sv_up)) g.soundVolume = volumeUp(g.soundVolume);
    if (clicked(button_sv_down)) g.soundVolume = volumeDown(g.soundVolume);
    if (clicked(button_mv_up)) g.musicVolume = volumeUp(g.musicVolume);
    if (clicked(button_mv_down)) g.musicVolume = volumeDown(g.musicVolume);
    if (clicked(button_fullscreen)) {
        // Takes effect at the next start.
        g.screenMode = nextScreenMode(g.screenMode);
        // Unlike the volume levels these two texts are not rebuilt each frame, so they must be set
        // together with the mode. They take the finished text, hence the lookup by id here.
        button_fullscreen->txt = tss::gettxt(screenModeCaptionId(g.screenMode));
        fullscreendetail->text = tss::gettxt(screenModeDetailId(g.screenMode));
    }
    if (clicked(button_conversations)) {
        // Any value other than 0 turns into 0, so after a click the setting is 0 or 1.
        g.skipConversations = g.skipConversations == 0 ? 1 : 0;
        button_conversations->txt = tss::gettxt(conversationCaptionId(g.skipConversations));
    }
    // nextBoard names the menu whatever action is passed here.
    if (clicked(button_back)) leave(BOARD_ACTION_MENU);
}

void tMainMenu_Options::draw() {
    // Only the hidden state is left out, so the board is drawn during both slides.
    if (state == BOARD_HIDDEN) return;
    // The board image goes first, since the labels and buttons lie on top of it.
    platform::DrawImage(img, dx, dy);
    titleText->draw();
    soundVolumeLabel->draw();
    soundLevelLabel->draw();
    button_sv_up->draw();
    button_sv_down->draw();
    musicVolumeLabel->draw();
    musicLevelLabel->draw();
    button_mv_up->draw();
    button_mv_down->draw();
    fullscreenlabel->draw();
    fullscreendetail->draw();
    button_fullscreen->draw();
    conversationLabel->draw();
    button_conversations->draw();
    button_back->draw();
}
