/*
 * Keeps a pool of arrows in which arrow i stands for connection i of the vent the local player is
 * in. A vent id event looks the vent up in the local map, grows the pool as needed and gives the
 * arrows their destinations. Each update then places them again, since the camera may have moved.
 * Index 0 means no vent and stops that work.
 */
#include "hud/HUDVentPointer.h"

#include <cmath>

#include "core/EventManager.h"
#include "hud/HUDTaskArrowPointer.h"
#include "hud/HUDVentTraveler.h"
#include "match/GameMap.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "ui/PopupEvents.h"
#include "world/LocalMapVent.h"

void HUDVentPointer::OnStart() {
    UIWidget::OnStart();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDVentPointer::OnVentIdUpdatedEvent);
        events->AddListener(this, &HUDVentPointer::OnGameHideAllPopups);
    }
}

void HUDVentPointer::OnDestroy() {
    UIWidget::OnDestroy();
    // The manager may already be gone when the widget is destroyed; there is then nothing to
    // unregister from.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDVentPointer::OnVentIdUpdatedEvent);
        events->RemoveListener(this, &HUDVentPointer::OnGameHideAllPopups);
    }
}

render::Camera* HUDVentPointer::GetMainCamera() {
    if (!mainCamera.Get()) mainCamera = render::Camera::Main();
    return mainCamera.Get();
}

HUDVentTraveler* HUDVentPointer::GetPointerArrow() {
    auto& e = engine::Engine::Current();
    if (pointerPrefab.empty() || !e.HasTemplate(pointerPrefab)) return nullptr;
    engine::GameObject* g = e.Instantiate(pointerPrefab, &GetTransform());
    return g ? g->GetComponent<HUDVentTraveler>() : nullptr;
}

void HUDVentPointer::HidePointers() {
    // The arrows are only deactivated and stay in the list, so the next vent reuses them by index.
    for (auto& p : pointers)
        if (HUDVentTraveler* t = p.Get()) t->GetGameObject().SetActive(false);
}

void HUDVentPointer::OnGameHideAllPopups(const GameHideAllPopupsEvent&) {
    HidePointers();
    // Without the zero index, OnUpdate would go on to SetPointer, which activates the arrows
    // again.
    currentVentIndex = 0;
    Hide(false);
}

void HUDVentPointer::OnVentIdUpdatedEvent(const ::OnVentIdUpdatedEvent& e) {
    GameRunner* runner = GameRunner::Current();
    if (!runner || !e.isLocalPlayer) return;
    currentVentIndex = e.newVentId;
    if (currentVentIndex == 0) {
        Hide(false);
        HidePointers();
        return;
    }
    // Cleared first, so an id the map doesn't hold leaves no vent instead of the previous one.
    currentVent = nullptr;
    if (GameMap* map = runner->LocalMap())
        if (auto it = map->Vents().find(currentVentIndex); it != map->Vents().end()) currentVent = it->second.Get();
    LocalMapVent* vent = currentVent.Get();
    if (vent && vent->HasValidConnections()) {
        Show(false);
        for (size_t i = 0; i < vent->connections.size(); ++i) {
            // Only the shortfall is created: with two arrows pooled and three connections, i = 0
            // and 1 reuse arrows and i = 2 instantiates one.
            if (i >= pointers.size()) {
                HUDVentTraveler* arrow = GetPointerArrow();
                if (!arrow) return;
                pointers.push_back(arrow);
            }
            if (HUDVentTraveler* t = pointers[i].Get()) t->SetVentToTravelTo(vent->connections[i].Get());
        }
    }
    UpdateConectedVentPointers();
}

void HUDVentPointer::UpdateConectedVentPointers() {
    LocalMapVent* vent = currentVent.Get();
    if (!GameRunner::Current() || !vent || !vent->HasValidConnections()) return;
    // Both bounds matter: the pool can be longer after a vent with more connections, or shorter if
    // an arrow could not be created.
    for (size_t i = 0; i < vent->connections.size() && i < pointers.size(); ++i) SetPointer(static_cast<int>(i));
}

// The index is not checked here; it must be below both the pool size and the connection count.
void HUDVentPointer::SetPointer(int index) {
    LocalMapVent* vent = currentVent.Get();
    HUDVentTraveler* arrow = pointers[static_cast<size_t>(index)].Get();
    LocalMapVent* to = vent ? vent->connections[static_cast<size_t>(index)].Get() : nullptr;
    render::Camera* camera = GetMainCamera();
    if (!arrow || !vent || !to) return;
    arrow->GetGameObject().SetActive(true);
    const engine::Vector3 v = vent->GetTransform().Position();
    engine::Vector3 dir = to->GetTransform().Position() - v;
    const float m = dir.Magnitude();
    // Two vents at the same position give a zero direction instead of a division by zero.
    dir = m > 0 ? dir * (1.0f / m) : engine::Vector3{};
    const float angle = HUDTaskArrowPointer::GetAngleFromVectorFloat(dir);
    if (!camera) return;
    // The offset is taken in world units before projecting. From a vent at (10, 4) to one at (16,
    // 12), the direction is (0.6, 0.8) and the arrow's point (11.38, 5.84).
    const engine::Vector3 s = camera->WorldToScreenPoint(v + dir * TARGET_RADIUS);
    if (ui::RectTransform* rt = arrow->GetRectTransform()) {
        rt->GetTransform().SetPosition({s.x, s.y, 0});
        rt->GetTransform().SetLocalEulerAngles({0, 0, angle});
    }
}

void HUDVentPointer::OnUpdate() {
    UIWidget::OnUpdate();
    GameRunner* runner = GameRunner::Current();
    if (!runner || !LocalPlayerView::Current() || currentVentIndex == 0) return;
    UpdateConectedVentPointers();
    LocalMapVent* vent = currentVent.Get();
    if (!vent || !vent->HasValidConnections() || pointers.empty()) return;
    // Hides arrows left over from a vent with more connections: with four pooled and two
    // connections, arrows 2 and 3 go.
    for (size_t i = vent->connections.size(); i < pointers.size(); ++i)
        if (HUDVentTraveler* t = pointers[i].Get()) t->GetGameObject().SetActive(false);
}
