/*
 * Runs the reconnect-circuit round: it lays out connectors that mirror the board's pins among
 * decoys, then watches the board while it is dragged. ResetTask must rebuild the board first,
 * because the connectors are copied from its pins. OnUpdate handles two stages, snapping the board
 * sideways and then accepting it once it is pushed down far enough. A short tween seats the board,
 * and its completion finishes the task. Pieces go back to the pool shortly after closing, on a
 * reset or on destruction.
 */
#include "minigames/circuit/ReconnectCircuitTaskWidget.h"

#include <algorithm>
#include <cmath>

#include "core/TimeManager.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

void ReconnectCircuitTaskWidget::OnSetup() {
    if (auto* c = circuit.Get()) {
        c->Init();
        // The callback holds a bare this, so OnDestroy has to clear it.
        c->OnDragStatusChange = [this](bool b) { OnCircuitPositionChange(b); };
    }
    // A private copy keeps changes to this widget's outline away from the material it was given.
    outlineMaterial =
        outlineMaterial ? std::make_shared<render::Material>(*outlineMaterial) : std::make_shared<render::Material>();
}

void ReconnectCircuitTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
    // Two percent of the screen width: 38.4 on a screen 1920 wide.
    completionTreshold = 0.02f * static_cast<float>(input::Input::Current().ScreenWidth());
    if (auto* vfx = onConnectVFX.Get()) vfx->SetActive(false);
}

void ReconnectCircuitTaskWidget::ResetTask() {
    CleanConnectors();
    if (auto* c = circuit.Get()) {
        c->canDrag = true;
        c->ResetCircuit();
    }
    // Must follow ResetCircuit, since it reads the new pins, their sizes and their start position.
    PlaceCircuitConnector();
}

// Returns the width so that the caller can advance along the strip, or 0 when no piece could be
// had.
float ReconnectCircuitTaskWidget::CreateConnection(int id, float position) {
    auto* pool = PoolManager::Instance();
    ui::RectTransform* area = connctionsArea.Get();
    engine::GameObject* g =
        pool && area
            ? pool->GetObject(HUDSlidableCircuit::PathOf(HUDSlidableCircuit::kConnector, id), &area->GetTransform())
            : nullptr;
    auto* rt = g ? g->GetComponent<ui::RectTransform>() : nullptr;
    if (!rt) return 0;
    HUDSlidableCircuit::PlaceFromAnchor(*rt, position);
    // A pooled connector may still carry the outline from an earlier round, which would make a
    // decoy look like a target.
    if (auto* img = g->GetComponent<ui::Image>()) img->SetMaterial(nullptr);
    circuitConnectors.emplace_back(g);
    return rt->GetRect().width;
}

// Places a real target: it gets the outline and is also listed in tagetConnectors, so that the
// outline can be removed once the circuit is connected.
void ReconnectCircuitTaskWidget::CreateConnection(int id, float x, float y) {
    auto* pool = PoolManager::Instance();
    ui::RectTransform* area = connctionsArea.Get();
    engine::GameObject* g =
        pool && area
            ? pool->GetObject(HUDSlidableCircuit::PathOf(HUDSlidableCircuit::kConnector, id), &area->GetTransform())
            : nullptr;
    auto* rt = g ? g->GetComponent<ui::RectTransform>() : nullptr;
    if (!rt) return;
    rt->SetAnchoredPosition({x, y});
    if (auto* img = g->GetComponent<ui::Image>()) {
        img->SetMaterial(outlineMaterial);
        tagetConnectors.emplace_back(img);
    }
    circuitConnectors.emplace_back(g);
}

// Lays decoys from the strip's right edge, then one connector for each live pin at the pins' own
// spacing, then more decoys while there is room. Nothing is placed when the board has no pins.
void ReconnectCircuitTaskWidget::PlaceCircuitConnector() {
    ui::RectTransform* area = connctionsArea.Get();
    HUDSlidableCircuit* board = circuit.Get();
    if (!area || !board || board->circuitPins.empty()) return;
    auto& random = GetEngine().GetRandom();
    const float w = area->GetRect().width;
    float x = random.Range(0.0f, w / 12);
    const int k = random.Range(1, 3);
    int bound = 4;
    for (int i = 0; i < k; ++i) {
        const float width = CreateConnection(random.Range(1, bound), x);
        x += width + random.Range(10.0f, w / 20);
        // A second leading decoy gets a much smaller size range, which leaves room for the real
        // connectors.
        bound -= 2;
    }
    int count = k;
    for (size_t i = 0; i < board->circuitPins.size(); ++i) {
        auto* pin = board->circuitPins[i].Get();
        if (!pin) continue;
        // Shifting each pin's position by x keeps the gaps intact: a pin at -50 with x at 100
        // gives a connector at -150.
        CreateConnection(board->circuitPinIds[i], pin->AnchoredPosition().x - x, pin->AnchoredPosition().y);
    }
    count += static_cast<int>(board->circuitPins.size());
    auto* last = board->circuitPins.back().Get();
    // The far edge of the last real connector: with x 100 and a last pin at -50 that is 60 wide,
    // 100 + 50 + 30 = 180.
    float cur = x + std::fabs(last->AnchoredPosition().x) + last->GetRect().width / 2;
    SetConnectorsCenterPosition(cur, x);
    cur += random.Range(10.0f, w / 12);
    // The limit of 5 counts leading decoys and real connectors too, so a board with many pins gets
    // fewer trailing decoys.
    while (w - cur > 50 && count < 5) {
        const int m = std::clamp(static_cast<int>(std::lround((w - cur) / 50)), 1, 4);
        cur += CreateConnection(m == 1 ? 1 : random.Range(1, m), cur) + random.Range(10.0f, w / 12);
        ++count;
    }
}

void ReconnectCircuitTaskWidget::SetConnectorsCenterPosition(float currentPosition, float pinConnectorsStart) {
    auto* pool = PoolManager::Instance();
    ui::RectTransform* area = connctionsArea.Get();
    engine::GameObject* g =
        pool && area ? pool->GetObject(HUDSlidableCircuit::kCenter, &area->GetTransform()) : nullptr;
    targetPosition = engine::Ref<ui::RectTransform>(g ? g->GetComponent<ui::RectTransform>() : nullptr);
    const float pinStart = circuit.Get() ? circuit->GetPinStartPosition() : 0;
    // Half the pin start is added because the pins begin that far in. With a start of 100, an end
    // of 180 and a pin start of 20 this gives -(100 + 40 + 10) = -150, the pins' centre of -50
    // shifted by 100.
    if (auto* t = targetPosition.Get())
        t->SetAnchoredPosition({-(pinConnectorsStart + (currentPosition - pinConnectorsStart) / 2 + pinStart / 2), 0});
}

void ReconnectCircuitTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    HUDSlidableCircuit* board = circuit.Get();
    // The check is on only during a drag, so a board at rest neither snaps nor connects.
    if (!checkCircuitPosition || !board) return;
    if (!board->GetHorizontalCompleted()) {
        auto* target = targetPosition.Get();
        if (!target) return;
        // The distance is signed and the board comes from the right, so a quick drag that jumps
        // past the target still snaps.
        const float d = board->GetPinsCenter() - target->GetTransform().Position().x;
        distanceToTarget = d;
        if (d <= completionTreshold) {
            TaskSound::Play("Sounds/SFX/Minigames/Spaceship/SFX_LavaPressButton");
            board->SnapHorizontalCircuit(d);
        }
    } else if (auto* rt = board->GetRectTransform(); rt && std::fabs(-75 - rt->AnchoredPosition().y) <= 5) {
        OnCircuitConnected();
    }
}

void ReconnectCircuitTaskWidget::OnCircuitConnected() {
    // Cleared first so that the next frame does not connect again; with canDrag off, no new drag
    // can turn it back on until ResetTask.
    checkCircuitPosition = false;
    HUDSlidableCircuit* board = circuit.Get();
    if (!board) return;
    board->canDrag = false;
    ui::RectTransform* rt = board->GetRectTransform();
    if (!rt) return;
    if (settle_ && settle_->IsActive()) settle_->Kill(false);
    settle_ = ui::AnchorPosTo(rt, {rt->AnchoredPosition().x, -78}, 0.1f);
    // The callback uses this directly, so the tween must not outlive the widget; OnDestroy kills
    // it.
    settle_->OnComplete([this] {
        settle_.reset();
        for (auto& img : tagetConnectors)
            if (auto* i = img.Get()) i->SetMaterial(nullptr);
        TaskSound::Play("Sounds/SFX/SFX_ReactorMinigameCard");
        TaskSound::Play("Sounds/SFX/Minigames/Mansion/SFX_ElectricalSocketSpark" +
                        std::to_string(GetEngine().GetRandom().Range(1, 5)));
        if (auto* vfx = onConnectVFX.Get()) vfx->SetActive(true);
        CompletedTask();
    });
}

void ReconnectCircuitTaskWidget::CleanConnectors() {
    auto* pool = PoolManager::Instance();
    for (auto& c : circuitConnectors) {
        if (!c.Get()) continue;
        // Without a pool the pieces are destroyed, so they do not stay on the strip.
        if (pool)
            pool->ReleaseObject(c);
        else
            GetEngine().Destroy(c.Get());
    }
    tagetConnectors.clear();
    circuitConnectors.clear();
}

void ReconnectCircuitTaskWidget::OnClose() {
    LocalTaskWidget::OnClose();
    // The widget may be gone when the delay ends; the Ref then yields null and nothing is touched.
    engine::Ref<ReconnectCircuitTaskWidget> self(this);
    if (auto* time = TimeManager::Instance())
        time->Delay(
            [self] {
                if (auto* w = self.Get()) {
                    if (auto* c = w->circuit.Get()) c->CleanPins();
                    w->CleanConnectors();
                }
            },
            0.3f);
}

void ReconnectCircuitTaskWidget::OnDestroy() {
    if (settle_ && settle_->IsActive()) settle_->Kill(false);
    if (auto* c = circuit.Get()) {
        c->OnDragStatusChange = nullptr;
        c->CleanPins();
    }
    CleanConnectors();
    LocalTaskWidget::OnDestroy();
}
