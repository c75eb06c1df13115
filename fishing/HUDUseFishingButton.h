#pragma once
// The fishing mode's action button: its press, hold and release go to the fishing state and the
// reel game; its icon shows the equipped rod, or a hook while a fish bites. It steps back while
// something else can be used nearby.
#include "platform/tween/Sequence.h"
#include <cstdint>

#include "hud/HUDInteractionButton.h"
#include "platform/engine/Ref.h"

struct GameModeUpdatedEvent;
struct GamePlayerFishStateUpdatedEvent;
struct GamePlayerFishBaitedEvent;
struct LocalPlayerFishingUpdatedEvent;
namespace ui {
class Image;
}

class HUDUseFishingButton : public HUDInteractionButton {
public:
    void OnInit() override;
    void OnTriggerStartHoldInteraction();
    void OnTriggerHoldInteraction();
    void OnTriggerStopHoldInteraction();

    // Id of the rod whose icon is shown.
    uint8_t lastRodId = 1;
    tween::SequencePtr punchSequence;
    bool HookShown() const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnModeUpdated(const GameModeUpdatedEvent& e);
    void OnFishState(const GamePlayerFishStateUpdatedEvent& e);
    void OnFishBaited(const GamePlayerFishBaitedEvent& e);
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent&) { OnLocalPlayerFishStateChanged(); }
    void OnLocalPlayerFishStateChanged();

    engine::Ref<ui::Image> rodIconImage_;
    engine::Ref<engine::GameObject> hookIcon_;
};
