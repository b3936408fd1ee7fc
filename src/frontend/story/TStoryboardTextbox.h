// A caption of a story scene: "|"-separated lines in a font of the font table. On the story screens it
// sits on a paper-white box with a dark edge and a margin round its lines, which it slides or grows with; in
// the credits its lines stand centred on its position without a box.
#pragma once

#include <memory>
#include <string>

#include "frontend/story/TStoryboardObject.h"

class TStoryboardTextbox : public TStoryboardObject {
public:
    // Hidden at (0, 0) at its box size; showBox 1 draws the box.
    static std::shared_ptr<TStoryboardTextbox> init(const std::string& name, const std::string& text,
                                                    const std::string& font, int showBox);

    // The widest line's width and the lines' height in `font`.
    static float GetTextWidth(const std::string& text, const std::string& font);
    static float GetTextHeight(const std::string& text, const std::string& font);

    // Shown, its centre moved from (x1, y1) to (x2, y2); with hide 1 it disappears when the move ends.
    void TextBoxMove(int x1, int y1, int x2, int y2, float time, float delay, const std::string& ease, int hide);
    // Shown with its centre at (x, y), grown from nothing to its box size.
    void TextBoxPopIn(int x, int y, float time, float delay, const std::string& ease);

    int layer() const override { return STORY_LAYER_TEXT_BOXES; }
    void doEvents() override;
    void draw() override;

    std::string Text;
    std::string TextFont;
    std::shared_ptr<TQuorvinTween> XTween, YTween, WidthTween, HeightTween;
    int textBoxWidth = 0;
    int textBoxHeight = 0;
    int border = 2;    // the dark edge
    int padding = 12;  // paper between the edge and the lines
    int showBox = 1;

private:
    void drawBoxed(float x, float y, float width, float height) const;
};
