/*
 * Tracks the cosmetics room through its opened and closed events and keeps the highlight on its
 * target. OnInit gathers the canvas, target and canvas group that the other methods use, then
 * subscribes. Opening the room makes the bubble transparent and Show makes it opaque again, while
 * OnUpdate places the highlight.
 */
#include "hud/HintStepCosmetics.h"

#include "core/EventManager.h"
#include "hud/HintHighlight.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "ui/CosmeticRoomOpenedEvent.h"

void HintStepCosmetics::OnInit() {
    HintStep::OnInit();
    mainCanvasRect = CanvasArea();
    if (engine::GameObject* target = highlightTarget.Get()) targetRect = target->GetComponent<ui::RectTransform>();
    // A group assigned beforehand is kept; the lookup only fills in a missing one.
    if (!groupComponent) groupComponent = GetCanvasGroup();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HintStepCosmetics::OnCosmeticRoomOpened);
        events->AddListener(this, &HintStepCosmetics::OnCosmeticRoomClosed);
    }
}

void HintStepCosmetics::OnDestroy() {
    HintStep::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HintStepCosmetics::OnCosmeticRoomOpened);
        events->RemoveListener(this, &HintStepCosmetics::OnCosmeticRoomClosed);
    }
}

void HintStepCosmetics::OnCosmeticRoomOpened(const CosmeticRoomOpenedEvent&) {
    isWardrobeOpened = true;
    // Reopening cancels an earlier close: after open, close, open the step is unfinished until the
    // next close.
    isWardrobeClosed = false;
    // The bubble stays out of the way while the room is open.
    if (ui::CanvasGroup* g = groupComponent.Get()) g->alpha = 0;
}

void HintStepCosmetics::OnCosmeticRoomClosed(const CosmeticRoomClosedEvent&) { isWardrobeClosed = true; }

void HintStepCosmetics::Show(bool skipAnimation) {
    HintStep::Show(skipAnimation);
    if (ui::CanvasGroup* g = groupComponent.Get()) g->alpha = 1;
}

void HintStepCosmetics::OnUpdate() {
    HintStep::OnUpdate();
    UpdateHighlight();
}

void HintStepCosmetics::UpdateHighlight() {
    if (!highlight) return;
    // The rect cached in OnInit is preferred; without one the target object itself is used.
    engine::GameObject* target = targetRect ? &targetRect->GetGameObject() : highlightTarget.Get();
    if (target) PlaceHighlightOn(*target, mainCanvasRect.Get());
}
