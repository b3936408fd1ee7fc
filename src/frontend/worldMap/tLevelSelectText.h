// A text on an area's board: centred on its x with its top at its y, underlined for a title.
#pragma once

#include <memory>
#include <string>

class tLevelSelectText {
public:
    static std::shared_ptr<tLevelSelectText> init(const std::string& text, float x, float y,
                                                  const std::string& font, int underline);
    void doEvents() {}
    void draw() const;

    std::string text;
    float dx = 0;
    float dy = 0;
    std::string fntname;
    int underline = 0;
    float alpha = 1;
};
