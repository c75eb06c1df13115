#pragma once
// A dirty window pane: its dirt (the canvas group) fades while the pointer is held over it, and
// it reports once when clean.
#include <functional>

#include "platform/ui/EventHandlers.h"
#include "ui/UIComponent.h"

class HUDCleanableWindow : public UIComponent, public ui::IPointerEnterHandler, public ui::IPointerExitHandler {
public:
    float requiredDragTime = 1;  // seconds of scrubbing
    bool canDrag = false;
    bool completed = false;
    float dragTime = 0;
    std::function<void()> onCleaned;

    void SetOnCleaned(std::function<void()> callback) { onCleaned = std::move(callback); }
    void Reset();
    void OnDrag();

    void OnPointerEnter(ui::PointerEventData&) override { canDrag = true; }
    void OnPointerExit(ui::PointerEventData&) override { canDrag = false; }

protected:
    void OnUpdate() override;
};
