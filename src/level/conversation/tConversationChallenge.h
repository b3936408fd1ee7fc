// The intro card of a challenge level, in the place of an opening scene: the challenge's title slides in
// from the right and its subtitle from the left over the level; the start button sends both out again
// and, once the title has left, the level begins.
#pragma once

#include <memory>
#include <string>

#include "level/conversation/tConversation.h"
#include "shell/TQuorvinTween.h"

class tConversationChallenge : public tConversation {
public:
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kTitleY = 180;
    static constexpr float kSubTitleY = 400;
    // The rule under the title, this far below its lines, travels with it.
    static constexpr float kUnderlineGap = 6;
    static constexpr float kLineHalfLength = 200;

    std::string titleText;
    std::string subText;
    std::shared_ptr<TQuorvinTween> titleTween;
    std::shared_ptr<TQuorvinTween> subTitleTween;
    std::shared_ptr<TQuorvinTween> buttonTween;
    int finishing = 0;  // 1 once the start button was clicked

    static std::shared_ptr<tConversationChallenge> ConversationChallenge(int challengeNumber,
                                                                         tLevel* level = nullptr);
    void initSpecific2(int challengeNumber);
    void doEvents() override;
    void draw() override;
    tButton* onlyWayOn() const override { return skipButton.get(); }
};
