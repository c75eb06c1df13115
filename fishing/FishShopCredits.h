#pragma once
// The fish shop's credits label; it jumps when new fishing data arrive.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

struct LocalPlayerFishingUpdatedEvent;

class FishShopCredits : public engine::Component {
public:
    engine::Ref<ui::Text> fishCreditsText;
    tween::TweenPtr fishingCreditsTween;

    void Render();

protected:
    void OnCreate() override;
    void OnEnable() override { Render(); }
    void OnDestroy() override;

private:
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e);
};
