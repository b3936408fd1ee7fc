// A line of text that rises and fades: a notice over the level (no diving suits in stock, say).
#pragma once

#include <memory>
#include <string>

#include "shell/particles/tParticle.h"

class tParticle_text : public tParticle {
public:
    std::string text;
    std::string fntName;
    float vy = 0;

    static std::shared_ptr<tParticle_text> init(const std::string& text, float x, float y,
                                                const std::string& font);
    void doEvents() override;
    void draw() override;
};
