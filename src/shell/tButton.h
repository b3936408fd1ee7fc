// The game's one clickable widget: an image face with a localized caption. Its owner runs it every
// frame and polls hasBeenClicked; only the opaque pixels of the face take a click.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"

constexpr int BUTTON_NORMAL = 0;
constexpr int BUTTON_PRESSED = 1;
constexpr int BUTTON_DISABLED = 2;

class tButton {
public:
    virtual ~tButton() = default;

    // A button centred on (x, y) with the image of `imageKey` and the text of `textId`.
    static std::shared_ptr<tButton> newButton(float x, float y, const std::string& imageKey,
                                              const std::string& textId, const std::string& font);

    virtual void doEvents();
    virtual void reposition(float x, float y);
    virtual void checkForClicks();
    virtual void doClicked();
    virtual void draw();

    platform::ImageRef img;
    std::string txt;
    std::string fName;
    float dx = 0;
    float dy = 0;
    int state = BUTTON_NORMAL;
    int dropShaddowAmount = 3;
    float depressedTime = 0;
    int hasBeenClicked = 0;

protected:
    // Fills in a new button; subclasses with their own faces use it from their own factories.
    void setUp(float x, float y, const std::string& imageKey, const std::string& textId, const std::string& font);
};
