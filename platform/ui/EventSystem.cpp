/*
 * Turns the mouse state of each frame into pointer events on UI objects. OnEarlyFrame raycasts
 * once, stores the front hit in the data of all three buttons, then runs press, hover, drag and
 * release for them in turn, and finally scrolling and typed text. The per-button data lives across
 * frames and links a press to its later drag, release and click. Handlers are looked up from the
 * hit object upwards, so a child without a handler passes the event to its ancestors.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

using engine::GameObject;
using engine::Vector2;

EventSystem* EventSystem::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Install(engine::Engine& e) {
    // Input comes first because OnEarlyFrame reads it. Calling Install again returns the existing
    // system.
    input::InputSystem::Install(e);
    if (auto* existing = e.GetSystem<EventSystem>()) return *existing;
    auto system = std::make_shared<EventSystem>();
    EventSystem& ref = *system;
    e.AddSystem(std::move(system));
    return ref;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return hits;
    auto raycasters = e->Slot<UIRegistry>().Raycasters();
    for (GraphicRaycaster* r : raycasters) r->Raycast(screen, hits);
    // The front hit is the one that receives events: overlays before other canvases, then the
    // higher sorting order, then the greater depth within one canvas.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.canvas != b.canvas) return false;
        return a.depth > b.depth;
    });
    return hits;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Pointer ids are -1, -2 and -3 for buttons 0, 1 and 2; any other id is treated as button 0.
    int button = pointerId == -2 ? 1 : pointerId == -3 ? 2 : 0;
    return pointers_[static_cast<size_t>(button)].pointerCurrentRaycast.IsValid();
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    GameObject* old = selected_.Get();
    if (old == g) return;
    // Replaced before the old fields are deactivated, so code that reacts to the deactivation
    // already sees the new selection.
    selected_ = engine::Ref<GameObject>(g);
    if (old)
        for (auto* field : old->GetComponents<InputField>()) field->DeactivateInputField();
}

void EventSystem::SendText(const std::string& utf8) {
    if (GameObject* g = selected_.Get())
        for (auto* field : g->GetComponents<InputField>())
            if (field->IsFocused()) field->AppendText(utf8);
}

// Sends exits and enters for the part of the hierarchy that differs between the old and the new
// object. Moving from one row to another in the same list exits the first row and enters the
// second, while the list itself gets neither event.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    // An old target destroyed since the last frame also comes here: what is left of the hovered
    // chain is exited, and the new chain is then entered up to its root.
    if (!newEnter || !data.pointerEnter.Get()) {
        for (auto& h : data.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(),
                                                        [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    // The nearest object that is an ancestor (or self) of both.
    GameObject* common = nullptr;
    for (GameObject* a = data.pointerEnter.Get(); a && !common; a = a->ParentObject())
        for (GameObject* b = newEnter; b; b = b->ParentObject())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* t = data.pointerEnter.Get(); t && t != common; t = t->ParentObject()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        // Entries whose object no longer exists are dropped along the way.
        std::erase_if(data.hovered, [&](const engine::Ref<GameObject>& r) { return r.Get() == t || !r.Get(); });
    }
    data.pointerEnter = engine::Ref<GameObject>(newEnter);
    for (GameObject* t = newEnter; t && t != common; t = t->ParentObject()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.emplace_back(t);
    }
}

// Called twice per button and frame, once for the press and once for the release, so that hover
// and drag can run in between. A press and release within one frame still make a click.
void EventSystem::ProcessButton(PointerEventData& data, const RaycastResult& hit, bool pressed, bool released,
                                float now) {
    GameObject* over = hit.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = hit;
        data.pressEventCamera = data.enterEventCamera;
        GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // An object that handles only clicks still counts as pressed, otherwise the release could
        // not match it.
        if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Measured from press to press: a second press on the same object 0.2 seconds later counts
        // 2, and one after 0.3 seconds or more starts again at 1.
        if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < 0.3f)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = engine::Ref<GameObject>(pressed);
        data.rawPointerPress = engine::Ref<GameObject>(over);
        data.lastPress = engine::Ref<GameObject>(pressed);
        // The drag target is looked up separately, so it may be an ancestor of the pressed object,
        // such as a scrolling area around a button.
        GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        data.pointerDrag = engine::Ref<GameObject>(drag);
        if (drag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        // Selection follows presses: pressing elsewhere ends text editing.
        if (data.button == PointerEventData::InputButton::Left && selected_.Get() != pressed)
            SetSelectedGameObject(pressed);
    }
    if (released) {
        GameObject* press = data.pointerPress.Get();
        // Goes to the object that was pressed, even when the pointer has since left it.
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // A click needs the release to resolve to the same object as the press, and no drag to
        // have taken the press over.
        if (press && press == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        GameObject* drag = data.pointerDrag.Get();
        // The drop is delivered before the end of the drag, while the drag target is still set in
        // the data.
        if (drag && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        if (drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
        data.pointerDrag.Reset();
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        Vector2 d = data.position - data.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) starts the
        // drag and (6, 7) does not. The distance counts from the press, so slow movement adds up.
        if (!data.useDragThreshold || d.SqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    GameObject* press = data.pointerPress.Get();
    // A drag by another object takes the press away: the pressed object gets its pointer up now
    // and no click on release. An object that handles both keeps its press.
    if (press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again because the handlers above may have destroyed or changed the target; Execute
    // accepts null.
    drag = data.pointerDrag.Get();
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::OnEarlyFrame(engine::Engine& e) {
    const input::Input& in = input::Input::Current();
    const Vector2 pos = in.MousePosition();
    const float now = e.GetTime().UnscaledTime();
    // Starting at the current position keeps the first frame's delta at zero.
    if (!initialised_) {
        initialised_ = true;
        for (int b = 0; b < 3; ++b) {
            pointers_[static_cast<size_t>(b)].pointerId = -1 - b;
            pointers_[static_cast<size_t>(b)].button = static_cast<PointerEventData::InputButton>(b);
            pointers_[static_cast<size_t>(b)].position = pos;
        }
    }
    auto hits = RaycastAll(pos);
    RaycastResult hit = hits.empty() ? RaycastResult{} : hits.front();
    const render::Camera* cam = hit.canvas ? hit.canvas->EventCamera() : nullptr;
    for (int b = 0; b < 3; ++b) {
        PointerEventData& data = pointers_[static_cast<size_t>(b)];
        // The delta needs the old position, so it is taken before the position is overwritten.
        data.delta = pos - data.position;
        data.position = pos;
        // Only the left button's data carries the wheel, so a scroll is delivered once.
        data.scrollDelta = b == 0 ? in.ScrollDelta() : Vector2{};
        data.pointerCurrentRaycast = hit;
        data.enterEventCamera = cam;
        data.used = false;
    }
    // Per button: press, hover (left only), drag to the current position, then release.
    PointerEventData& left = pointers_[0];
    for (int b = 0; b < 3; ++b) {
        PointerEventData& data = pointers_[static_cast<size_t>(b)];
        ProcessButton(data, hit, in.GetMouseButtonDown(b), false, now);
        if (b == 0) HandleEnterExit(left, hit.gameObject.Get());
        // The release frame is included, so the last movement reaches the drag before it ends.
        if (in.GetMouseButton(b) || in.GetMouseButtonUp(b)) ProcessDrag(data);
        ProcessButton(data, hit, false, in.GetMouseButtonUp(b), now);
    }
    if (left.scrollDelta.SqrMagnitude() > 0)
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.gameObject.Get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(left); });
    // The frame's typed text goes to the focused field, after a press that may have moved focus.
    if (!in.InputString().empty()) SendText(in.InputString());
}

}  // namespace ui
