#pragma once
// The lobby step that sends the player to the cosmetics room: its bubble hides while the room is
// open, and it is done once the room was opened and closed again.
#include "hud/HintStep.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

struct CosmeticRoomOpenedEvent;
struct CosmeticRoomClosedEvent;

class HintStepCosmetics : public HintStep {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    bool IsCompleted() const override { return isWardrobeOpened && isWardrobeClosed; }
    void OnCosmeticRoomOpened(const CosmeticRoomOpenedEvent& e);
    void OnCosmeticRoomClosed(const CosmeticRoomClosedEvent& e);
    // Re-places the highlight on the target every frame, moved or not.
    void UpdateHighlight();

    engine::Ref<ui::CanvasGroup> groupComponent;
    bool isWardrobeOpened = false;
    bool isWardrobeClosed = false;
    engine::Ref<ui::RectTransform> mainCanvasRect;
    engine::Ref<ui::RectTransform> targetRect;

protected:
    void OnUpdate() override;
    void OnDestroy() override;
};
