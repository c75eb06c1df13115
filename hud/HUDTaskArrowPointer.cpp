/*
 * Keeps screen arrows aimed at a list of interactable objects. Pointer events add or remove
 * targets; OnUpdate then drops destroyed ones, hides surplus arrows and has SetPointer place one
 * arrow per remaining target. Arrows and targets are matched by index alone, so when a target is
 * removed the later ones move down and take over the arrows before them. Completed task actions
 * are switched off through the same pointer event that other code uses.
 */
#include "hud/HUDTaskArrowPointer.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "match/GameMapEvents.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tasks/LocalPlayerTask.h"
#include "tasks/LocalPlayerTaskAction.h"
#include "world/InteractableObject.h"
#include "world/LocalInteractablePointerEvent.h"
#include "world/LocalMapTaskTrigger.h"

using engine::Vector3;

void HUDTaskArrowPointer::OnInit() {
    UIWidget::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDTaskArrowPointer::OnGameStateUpdated);
        events->AddListener(this, &HUDTaskArrowPointer::OnLocalInteractablePointer);
        events->AddListener(this, &HUDTaskArrowPointer::OnGamePlayerTaskUpdated);
        events->AddListener(this, &HUDTaskArrowPointer::OnMapUpdated);
    }
}

void HUDTaskArrowPointer::OnDestroy() {
    UIWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDTaskArrowPointer::OnGameStateUpdated);
        events->RemoveListener(this, &HUDTaskArrowPointer::OnLocalInteractablePointer);
        events->RemoveListener(this, &HUDTaskArrowPointer::OnGamePlayerTaskUpdated);
        events->RemoveListener(this, &HUDTaskArrowPointer::OnMapUpdated);
    }
}

void HUDTaskArrowPointer::ResetPointers() {
    targets.clear();
    HideArrowsFrom(0);
    Hide(true);
}

float HUDTaskArrowPointer::GetAngleFromVectorFloat(Vector3 dir) {
    float angle = 90.0f + std::atan2(dir.z, dir.x) * 57.29578f;
    // Towards +x the angle is 90 and towards +z it is 180. A direction of (-1, -1) in x and z
    // gives 90 - 135 = -45, which wraps to 315.
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

ui::RectTransform* HUDTaskArrowPointer::GetPointerArrow() {
    auto& e = engine::Engine::Current();
    // Null when there is no usable template; SetPointer then gives up on that slot and tries again
    // on the next frame.
    if (pointerPrefab.empty() || !e.HasTemplate(pointerPrefab)) return nullptr;
    engine::GameObject* g = e.Instantiate(pointerPrefab, &GetTransform());
    return g ? g->GetComponent<ui::RectTransform>() : nullptr;
}

void HUDTaskArrowPointer::AddInteractableToPointer(InteractableObject* target) {
    // A repeated event for the same object must not add it twice, or it would get two arrows.
    for (const auto& t : targets)
        if (t.Get() == target) return;
    targets.push_back(target);
}

void HUDTaskArrowPointer::RemoveInteractableToPointer(InteractableObject* target) {
    targets.erase(std::remove_if(targets.begin(), targets.end(), [target](const auto& t) { return t.Get() == target; }),
                  targets.end());
}

void HUDTaskArrowPointer::DropDeadTargets() {
    std::erase_if(targets, [](const auto& t) { return t.Get() == nullptr; });
}

void HUDTaskArrowPointer::HideArrowsFrom(size_t first) {
    for (size_t i = first; i < pointers.size(); ++i)
        if (ui::RectTransform* p = pointers[i].Get()) p->GetGameObject().SetActive(false);
}

void HUDTaskArrowPointer::OnUpdate() {
    UIWidget::OnUpdate();
    // Destroyed targets go first, since the number left decides which arrows are surplus: with 5
    // arrows and 3 targets, indices 3 and 4 are hidden.
    DropDeadTargets();
    HideArrowsFrom(targets.size());
    GameRunner* runner = GameRunner::Current();
    if (!runner || !LocalPlayerView::Current()) return;
    for (size_t i = 0; i < targets.size(); ++i) SetPointer(static_cast<int>(i));
}

void HUDTaskArrowPointer::SetPointer(int index) {
    if (index < 0 || static_cast<size_t>(index) >= targets.size()) return;
    const size_t i = static_cast<size_t>(index);
    // One arrow per target slot, made on demand; an arrow destroyed under the widget is made anew.
    while (pointers.size() <= i) {
        ui::RectTransform* made = GetPointerArrow();
        if (!made) return;
        pointers.push_back(made);
    }
    if (!pointers[i].Get()) {
        ui::RectTransform* made = GetPointerArrow();
        if (!made) return;
        pointers[i] = made;
    }
    ui::RectTransform* arrow = pointers[i].Get();
    InteractableObject* target = targets[i].Get();
    GameRunner* runner = GameRunner::Current();
    render::Camera* camera = render::Camera::Main();
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!arrow || !target || !runner || !local || !camera) return;
    arrow->GetGameObject().SetActive(true);
    const Vector3 t = target->GetTransform().Position();
    Vector3 p = local.Position();
    p.y = 0.0f;
    Vector3 dir = t - p;
    const float length = dir.Magnitude();
    // A player standing exactly on the target gives length zero; the direction then stays zero
    // instead of dividing by it.
    dir = length > 0.0f ? dir * (1.0f / length) : Vector3{};
    const float angle = GetAngleFromVectorFloat(dir);
    // The arrow aims at a point TARGET_RADIUS short of the target, on the player's side.
    const Vector3 q = t - dir * TARGET_RADIUS;
    const auto& in = input::Input::Current();
    const int w = in.ScreenWidth(), h = in.ScreenHeight();
    const Vector3 c{static_cast<float>(w / 2), static_cast<float>(h / 2), 0};
    const Vector3 s = camera->WorldToScreenPoint(q);
    Vector3 d{s.x - c.x, s.y - c.y, 0};
    const float dl = std::hypot(d.x, d.y);
    const float nx = dl > 0 ? d.x / dl : 0.0f, ny = dl > 0 ? d.y / dl : 0.0f;
    // Limits the offset from the screen centre separately for width and height, which keeps the
    // arrow within an ellipse shaped like the screen. On a 1920 by 1080 screen an offset of (300,
    // 400) has length 500 and direction (0.6, 0.8), so the limits are 1152 and 864 times
    // MAX_RADIUS; a smaller offset is left as it is.
    const float cx = nx * w * MAX_RADIUS, cy = ny * h * MAX_RADIUS;
    if (std::fabs(d.x) > std::fabs(cx)) d.x = cx;
    if (std::fabs(d.y) > std::fabs(cy)) d.y = cy;
    // A screen point: the overlay canvas's world units are pixels whatever its scale.
    arrow->GetTransform().SetPosition({c.x + d.x, c.y + d.y, 0});
    arrow->GetTransform().SetLocalEulerAngles({0, 0, angle});
    const Vector3 qp = q - p;
    const float sq = qp.x * qp.x + qp.y * qp.y + qp.z * qp.z;
    // MIN_DISTANCE_SCALE is compared with a squared distance. Below it the arrow shrinks with the
    // square: at half the limiting distance the scale is 0.25.
    const float k = sq > MIN_DISTANCE_SCALE ? 1.0f : sq / MIN_DISTANCE_SCALE;
    arrow->GetTransform().SetLocalScale({k, k, k});
}

void HUDTaskArrowPointer::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    // A meeting hides the arrows but keeps the targets, so they can come back with InGame; the
    // remaining states forget them.
    if (e.current == GameState::MeetingReport || e.current == GameState::MeetingEmergency)
        Hide(true);
    else if (e.current == GameState::InGame) {
        if (!targets.empty()) Show(true);
    } else {
        ResetPointers();
    }
}

// A new map replaced the old one's objects: their targets are gone, and their arrows hide.
void HUDTaskArrowPointer::OnMapUpdated(const GameMapUpdatedEvent&) {
    DropDeadTargets();
    HideArrowsFrom(targets.size());
    if (targets.empty()) Hide(true);
}

void HUDTaskArrowPointer::OnLocalInteractablePointer(const LocalInteractablePointerEvent& e) {
    if (!e.interactable) return;
    if (e.active)
        AddInteractableToPointer(e.interactable);
    else
        RemoveInteractableToPointer(e.interactable);
    if (targets.empty())
        Hide(true);
    else
        Show(true);
}

void HUDTaskArrowPointer::OnGamePlayerTaskUpdated(const GamePlayerTaskUpdatedEvent& e) {
    if (!e.task) return;
    // Sends an off event per completed action instead of editing the list here, so other listeners
    // on the bus can hear it too. An action without a trigger sends null, which
    // OnLocalInteractablePointer ignores.
    for (const auto& action : e.task->Actions()) {
        if (!action || !action->IsCompleted()) continue;
        LocalInteractablePointerEvent off;
        off.interactable = action->MapTaskTrigger();
        off.active = false;
        RaiseEvent(off);
    }
}
