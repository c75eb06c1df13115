/*
 * Lays out a random row of pins on the board and turns drags into movement along one axis at a
 * time. ResetCircuit builds the row and leaves a marker at its middle. The owning widget compares
 * that marker with its target while a drag is reported through OnDragStatusChange, and calls
 * SnapHorizontalCircuit once they line up. From then on drags move the board vertically.
 */
#include "minigames/circuit/HUDSlidableCircuit.h"

#include <algorithm>
#include <cmath>

#include "core/HapticsService.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"

namespace {
// Width that counts as one size step, and the least room in which another pin is started.
constexpr float kRoom = 50;
}

// Pin{0} with size 2 gives Pin2; a format without the placeholder comes back unchanged.
std::string HUDSlidableCircuit::PathOf(const char* format, int size) {
    std::string out = format;
    const auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(size));
    return out;
}

// With x 20 and a width of 60 the piece's centre goes to -(20 + 30) = -50.
void HUDSlidableCircuit::PlaceFromAnchor(ui::RectTransform& piece, float x) {
    piece.SetAnchoredPosition({-(x + piece.GetRect().width / 2), 0});
}

void HUDSlidableCircuit::Init() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
}

void HUDSlidableCircuit::ResetCircuit() {
    horizontalCompleted = false;
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition({0, 0});
    CleanPins();
    PlaceCircuitPins();
    if (auto* hint = arrowHint.Get()) hint->SetActive(true);
}

void HUDSlidableCircuit::CleanPins() {
    if (auto* pool = PoolManager::Instance())
        for (auto& pin : circuitPins)
            if (auto* p = pin.Get()) pool->ReleaseObject(engine::Ref<engine::GameObject>(&p->GetGameObject()));
    circuitPins.clear();
    circuitPinIds.clear();
}

void HUDSlidableCircuit::PlaceCircuitPins() {
    ui::RectTransform* area = pinArea.Get();
    auto* pool = PoolManager::Instance();
    if (!area || !pool) return;
    auto& random = GetEngine().GetRandom();
    const float w = area->GetRect().width;
    const int n = random.Range(2, 4);
    float x = random.Range(0.0f, w / 10);
    pinStartPosition = x;
    float room = w - x;
    for (int i = 0; i < n; ++i) {
        // A room of 120 gives round(2.4) = 2, and anything from 200 up is capped at 4.
        const int m = std::clamp(static_cast<int>(std::lround(room / kRoom)), 1, 4);
        const int size = m == 1 ? 1 : random.Range(1, m);
        engine::GameObject* pin = pool->GetObject(PathOf(kPin, size), &area->GetTransform());
        auto* rt = pin ? pin->GetComponent<ui::RectTransform>() : nullptr;
        if (!rt) return;
        PlaceFromAnchor(*rt, x);
        circuitPins.emplace_back(rt);
        circuitPinIds.push_back(size);
        const float e = x + rt->GetRect().width;
        const float gap = random.Range(20.0f, w / 10);
        room = w - e - gap;
        // The last pin closes the row: with a start of 20 and a far edge of 80, the marker goes to
        // -(20 + 30) = -50.
        if (i == n - 1 || room < kRoom) {
            if (engine::GameObject* c = pool->GetObject(kCenter, &area->GetTransform())) {
                pinsCenter = engine::Ref<ui::RectTransform>(c->GetComponent<ui::RectTransform>());
                if (auto* crt = pinsCenter.Get())
                    crt->SetAnchoredPosition({-(pinStartPosition + (e - pinStartPosition) / 2), 0});
            }
        }
        if (room < kRoom) break;
        x = e + gap;
    }
}

float HUDSlidableCircuit::GetPinsCenter() const {
    auto* c = pinsCenter.Get();
    return c ? c->GetTransform().Position().x : 0;
}

void HUDSlidableCircuit::SnapHorizontalCircuit(float distanceToElement) {
    auto p = GetTransform().Position();
    p.x -= distanceToElement;
    GetTransform().SetPosition(p);
    // The pointer may have drifted vertically during the sideways phase; without a new offset the
    // board would jump by that drift on the next drag.
    const auto pointer = input::Input::Current().MousePosition();
    grabOffset = {pointer.x - p.x, pointer.y - p.y};
    horizontalCompleted = true;
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDSlidableCircuit::OnPointerDown(ui::PointerEventData& e) {
    const auto p = GetTransform().Position();
    grabOffset = {e.position.x - p.x, e.position.y - p.y};
}

void HUDSlidableCircuit::OnBeginDrag(ui::PointerEventData&) {
    if (!canDrag) return;
    if (OnDragStatusChange) OnDragStatusChange(true);
    if (auto* hint = arrowHint.Get(); hint && hint->ActiveSelf()) hint->SetActive(false);
}

void HUDSlidableCircuit::OnDrag(ui::PointerEventData& e) {
    if (!canDrag) return;
    const auto& in = input::Input::Current();
    auto p = GetTransform().Position();
    if (!horizontalCompleted)
        p.x = std::clamp(e.position.x - grabOffset.x, 100.0f, static_cast<float>(in.ScreenWidth()) - 100);
    else
        p.y = std::clamp(e.position.y - grabOffset.y, 50.0f, static_cast<float>(in.ScreenHeight()) - 50);
    p.z = 0;
    GetTransform().SetPosition(p);
    targetPosition = {p.x, p.y};
    // The floor of -80 keeps a fast push inside the range that OnUpdate accepts as connected.
    if (horizontalCompleted)
        if (auto* rt = rectTransform.Get(); rt && rt->AnchoredPosition().y < -80)
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, -80});
}

void HUDSlidableCircuit::OnEndDrag(ui::PointerEventData&) {
    // Once connected, canDrag is false, so releasing the pointer reports nothing.
    if (!canDrag) return;
    if (OnDragStatusChange) OnDragStatusChange(false);
}
