/*
 * Five tweens hold a picture's position, size and alpha: the show commands start or jump them,
 * doEvents advances them and draw reads their current values. Visible gates only the drawing, so
 * the tweens run on while the picture is hidden. Moves and pop-ins share the X tween's callback,
 * so each of them sets it anew.
 */
#include "frontend/story/TStoryboardImage.h"

#include "frontend/story/storyScript.h"
#include "shell/tImages.h"

std::shared_ptr<TStoryboardImage> TStoryboardImage::init(const std::string& name, const std::string& fileName) {
    auto image = std::make_shared<TStoryboardImage>();
    image->Name = name;
    image->FileName = storyScript::trimmed(fileName);
    image->Image = tImages::getImage(image->FileName);
    image->XTween = tweenAt(0);
    image->YTween = tweenAt(0);
    image->WidthTween = tweenAt(float(platform::ImageWidth(image->Image)));
    image->HeightTween = tweenAt(float(platform::ImageHeight(image->Image)));
    image->FadeTween = tweenAt(1);
    return image;
}

void TStoryboardImage::ImageMove(int x1, int y1, int x2, int y2, float time, float delay, const std::string& ease,
                                 int hide) {
    startMove(*XTween, *YTween, x1, y1, x2, y2, time, delay, ease, hide);
}

void TStoryboardImage::ImagePopIn(int x, int y, float time, float delay, const std::string& ease) {
    Visible = 1;
    const float width = float(platform::ImageWidth(Image));
    const float height = float(platform::ImageHeight(Image));
    XTween->StartNewTween(float(x) + width / 2, float(x), time, delay, ease);
    YTween->StartNewTween(float(y) + height / 2, float(y), time, delay, ease);
    WidthTween->StartNewTween(0, width, time, delay, ease);
    HeightTween->StartNewTween(0, height, time, delay, ease);
    // Clears the hide request that an earlier hiding move may have left on X; otherwise the
    // picture would vanish as soon as it had popped in.
    hideWhenArrived(*XTween, nullptr);
}

void TStoryboardImage::ImageFade(float time, float delay, const std::string& ease) {
    FadeTween->StartNewTween(1, 0, time, delay, ease);
    hideWhenArrived(*FadeTween, this);
}

void TStoryboardImage::ImageShow(float x, float y) {
    Visible = 1;
    jumpTween(*XTween, x);
    jumpTween(*YTween, y);
}

void TStoryboardImage::doEvents() {
    for (const auto& tween : {XTween, YTween, WidthTween, HeightTween, FadeTween}) tween->doEvents();
}

void TStoryboardImage::draw() {
    if (Visible != 1) return;
    const float fullWidth = float(platform::ImageWidth(Image));
    const float fullHeight = float(platform::ImageHeight(Image));
    // A picture without a size has nothing to stretch, and its size is the divisor below.
    if (fullWidth <= 0 || fullHeight <= 0) return;
    const float width = WidthTween->CurrentValue, height = HeightTween->CurrentValue;
    // The picture's corner stays where its handle would put it at full size, and the stretch runs from
    // there: a pop-in from (x + w/2, y + h/2) to (x, y) then grows about the picture's final centre.
    const float handleX = platform::ImageHandleX(Image), handleY = platform::ImageHandleY(Image);
    // For a picture 200 wide with its handle at 100, popped in at x 300, X runs from 400 to 300.
    // Halfway X is 350 and the width 100, so 350 - 100 + 50 = 300, the same as at the start and
    // the end.
    const float x = XTween->CurrentValue - handleX + handleX * width / fullWidth;
    const float y = YTween->CurrentValue - handleY + handleY * height / fullHeight;
    platform::SetAlpha(FadeTween->CurrentValue);
    platform::DrawImageRect(Image, x, y, width, height);
    // The alpha is global drawing state; left faded, it would carry over to what is drawn next.
    platform::SetAlpha(1);
}
