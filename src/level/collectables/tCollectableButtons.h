// The button over a collectable: fetch it when nobody is on the way, call the fetcher back once somebody
// is. One worker at a time fetches a collectable; the button acts only while the level is being played.
#pragma once

#include <memory>

class tCollectable;

class tCollectableButtons {
public:
    tCollectable* parent = nullptr;
    float dx = 0;
    float dy = 0;
    int visible = 0;
    int workersAssigned = 0;
    float sbx = 30;
    float sby = 10;

    static constexpr float kTopmostY = 90;

    static std::shared_ptr<tCollectableButtons> init(tCollectable* collectable, float x, float y);
    void doEvents();
    void draw();

private:
    bool shown() const;
    void doMainButton();
    void doRemoveButtons();
};
using tCollectableButtonsRef = std::shared_ptr<tCollectableButtons>;
