#pragma once

#include "platform/ui/PointerEventData.h"

namespace ui {

// Components implement these to receive pointer events from the event system.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Delivery helpers: handlers are enabled components of active objects.
class ExecuteEvents {
public:
    // Calls fn on every handler H of the object; returns whether there was one.
    template <class H, class F>
    static bool Execute(engine::GameObject* target, F&& fn) {
        if (!target || !target->IsAlive() || !target->ActiveInHierarchy()) return false;
        bool any = false;
        for (H* h : target->GetComponents<H>()) {
            auto* c = dynamic_cast<engine::Component*>(h);
            if (c && !c->IsActiveAndEnabled()) continue;
            any = true;
            fn(*h);
        }
        return any;
    }
    // The first object from target up that has a handler H.
    template <class H>
    static engine::GameObject* GetEventHandler(engine::GameObject* target) {
        for (engine::GameObject* g = target; g; g = g->ParentObject()) {
            if (!g->IsAlive()) return nullptr;
            for (H* h : g->GetComponents<H>()) {
                auto* c = dynamic_cast<engine::Component*>(h);
                if (!c || c->IsActiveAndEnabled()) return g;
            }
        }
        return nullptr;
    }
    // Executes on the first object from target up that handles H; returns it.
    template <class H, class F>
    static engine::GameObject* ExecuteHierarchy(engine::GameObject* target, F&& fn) {
        engine::GameObject* g = GetEventHandler<H>(target);
        if (g) Execute<H>(g, fn);
        return g;
    }
};

}  // namespace ui
