#pragma once
// The bubble beside another player who caught a fish: the fish's picture and, for a catch at the
// fish's maximum weight, a badge. It pops in and out by scale.
#include "core/data/DataFishingItem.h"
#include "hud/HUDChatMessageBubble.h"
#include "platform/engine/GameObject.h"

class HUDChatFishCaughtBubble : public HUDChatMessageBubble {
public:
    static constexpr const char* kFishPicture = "Textures/Fishing/{0}/{1}";

    void Init() override;
    void SetFishData(const DataFishingItem* fishItem, bool maxWeigh);

    engine::Ref<render::SpriteRenderer> fishRenderer;
    engine::Ref<engine::GameObject> maxWeightGameObject;
    engine::Vector3 initialScale{1, 1, 1};

protected:
    void UpdateLayout() override;
    tween::SequencePtr GetAnimatioSequence() override;

private:
    bool fishInitialized_ = false;
};
