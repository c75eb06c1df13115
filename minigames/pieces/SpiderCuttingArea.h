#pragma once
// Turns pointer drags over the play area into slash segments: on every drag move the segment
// from the pointer at the end of the previous frame to the pointer now.
#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

class SpiderCuttingArea : public engine::Component,
                          public ui::IBeginDragHandler,
                          public ui::IDragHandler,
                          public ui::IEndDragHandler {
public:
    ListenerList<> onCutting;
    engine::Ref<ui::RectTransform> cuttingArea;
    bool canCut = true;
    bool hasToReleasePointer = false;
    bool isBeginningDrag = false;
    bool isDragging = false;
    engine::Vector2 lastCutPosition;
    engine::Vector2 currentCutPosition;

    bool CanCut() const { return canCut && !hasToReleasePointer; }
    bool IsCutting() const { return isDragging; }
    bool SetHasToRelasePointer(bool value) { return hasToReleasePointer = value; }
    engine::Vector2 GetCurrentCutPosition() const { return currentCutPosition; }
    engine::Vector2 GetLastCutPosition() const { return lastCutPosition; }
    void OverrideCutOrigin(engine::Vector2 origin) { lastCutPosition = origin; }
    void ResetCuttingArea();

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;

protected:
    void OnLateUpdate() override { lastCutPosition = currentCutPosition; }

private:
    engine::Vector2 ToArea(engine::Vector2 screen) const;
};
