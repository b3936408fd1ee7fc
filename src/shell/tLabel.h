// A fixed localized text placed on a board, left-aligned at or centred on its position.
#pragma once

#include <memory>
#include <string>

constexpr int LABEL_ALIGN_LEFT = -1;
constexpr int LABEL_ALIGN_CENTRE = 0;

class tLabel {
public:
    virtual ~tLabel() = default;

    static std::shared_ptr<tLabel> newLabel(float x, float y, const std::string& textId, const std::string& font,
                                            int align);

    virtual void reposition(float x, float y);
    virtual void doEvents();
    virtual void draw();

    std::string text;
    float dx = 0;
    float dy = 0;
    std::string font;
    int align = 0;
};
