#pragma once
// A paged horizontal container: its child pages sit side by side in the content rect, one page
// wide each, and the view snaps to one page at a time; a swipe moves one page.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class HorizontalScrollSnap : public engine::Component,
                             public ui::IBeginDragHandler,
                             public ui::IDragHandler,
                             public ui::IEndDragHandler {
public:
    static constexpr float kSwipeThreshold = 60.0f;
    static constexpr float kSnapDuration = 0.25f;

    // Appends a child page.
    void AddChild(engine::GameObject* page);
    // Takes the child at index out of the content; nullptr when there is none.
    engine::GameObject* RemoveChild(int index);
    // Places the pages side by side and the view on the current page.
    void UpdateLayout();
    void GoToScreen(int page);
    std::vector<engine::GameObject*> ChildObjects() const;
    int CurrentPage() const { return currentPage; }
    float PageWidth() const;

    void OnBeginDrag(ui::PointerEventData& e) override { dragStart = e.position.x; }
    void OnDrag(ui::PointerEventData&) override {}
    void OnEndDrag(ui::PointerEventData& e) override;

    engine::Ref<ui::RectTransform> content;
    ui::UIEvent<int> onPageChanged;

private:
    void SetPage(int page, bool animate);
    int currentPage = 0;
    float dragStart = 0;
    tween::TweenPtr snap;
};
