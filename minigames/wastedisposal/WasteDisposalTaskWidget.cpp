/*
 * Runs the waste shooting game from opening to the winning score. OnUpdate times the spawning,
 * plays the shot and moves the crosshair, while hits arrive separately through the callback each
 * piece receives in SpawnItem. A hit goes through OnItemCliked to AddScore, which updates the dial
 * and, at the maximum, clears the field and completes the task. OnOpen resets all of this, so the
 * same widget can be played again.
 */
#include "minigames/wastedisposal/WasteDisposalTaskWidget.h"

#include "core/audio/AudioManager.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransformUtility.h"
#include "tasks/TaskSound.h"

// The callback is built once and stored because OnItemCliked must pass the same one to
// RemoveOnClicked. It holds a Ref rather than a bare pointer, so a press that comes after the
// widget is gone does nothing.
void WasteDisposalTaskWidget::OnSetup() {
    engine::Ref<WasteDisposalTaskWidget> self(this);
    onDisposableClicked = [self](IClickable& clicked) {
        if (auto* w = self.Get()) w->OnItemCliked(dynamic_cast<HUDWasteDisposalItem*>(&clicked));
    };
}

void WasteDisposalTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    currentScore = 0;
    isCompleted = false;
    if (auto* fill = scoreFill.Get()) fill->SetFillAmount(0);
    if (auto* needle = scoreNeedle.Get()) needle->SetLocalEulerAngles({0, 0, 130});
    if (auto* cross = crosshair.Get()) {
        cross->SetAlpha(1);
        if (auto* rt = cross->GetRectTransform()) rt->SetAnchoredPosition({0, 0});
    }
    // Pieces left from an earlier run go back to the pool before spawning starts, so none of them
    // can score in the new run.
    CleanStillActiveItems();
    StartSpawnItems();
    if (!backLoopSFX.empty()) {
        KillBackgroundSFX();
        backgroundAudioSource = TaskSound::PlayLooping(backLoopSFX);
    }
}

void WasteDisposalTaskWidget::StartSpawnItems() {
    spawnTimer = 0;
    isSpawning = true;
}

// The list is emptied before anything is released. A piece that sank out by itself keeps its
// entry, and if the pool hands it out again it is listed twice; the pooled check skips such
// entries.
void WasteDisposalTaskWidget::CleanStillActiveItems() {
    auto items = std::move(spawnedItems);
    spawnedItems.clear();
    for (auto& ref : items)
        if (auto* item = ref.Get(); item && !item->IsPooled()) item->Release();
}

void WasteDisposalTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (isCompleted) return;
    if (isSpawning && HasValidPrefabs()) {
        // The frame that spawns adds no time. With a delay of 0.6 and frames of 0.25 s the timer
        // reads 0.25, 0.5, 0.75, and the fourth frame spawns. The first piece therefore also waits
        // for the full delay.
        if (spawnTimer > spawnDelay) {
            SpawnItem();
            spawnTimer = 0;
        } else {
            spawnTimer += GetEngine().GetTime().DeltaTime();
        }
    }
    if (input::Input::Current().GetMouseButtonDown(0)) OnShoot();
    MoveCrosshairToMousePos();
}

// Only plays the sound. Whether a piece was hit is decided by that piece's own pointer event, so a
// miss needs no handling here.
void WasteDisposalTaskWidget::OnShoot() { TaskSound::Play(shotSFX); }

void WasteDisposalTaskWidget::MoveCrosshairToMousePos() {
    ui::RectTransform* area = crosshairContainer.Get();
    ui::Image* cross = crosshair.Get();
    ui::RectTransform* rt = cross ? cross->GetRectTransform() : nullptr;
    engine::Vector2 local;
    if (!area || !rt ||
        !ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, input::Input::Current().MousePosition(),
                                                                      nullptr, &local))
        return;
    // The clamp keeps the crosshair's centre inside its container: with a width of 820, a pointer
    // at local x 500 puts it at 410. The limits assume a container whose origin is its centre.
    const engine::Rect r = area->GetRect();
    local.x = engine::Mathf::Clamp(local.x, -r.width / 2, r.width / 2);
    local.y = engine::Mathf::Clamp(local.y, -r.height / 2, r.height / 2);
    rt->SetAnchoredPosition(local);
}

void WasteDisposalTaskWidget::SpawnItem() {
    auto& random = GetEngine().GetRandom();
    // The index is used straight away on the next lines, so the list must not be empty; OnUpdate
    // checks that before calling.
    const int i = random.Range(0, static_cast<int>(itemsPrefabs.size()));
    PoolManager* pools = PoolManager::Instance();
    ui::RectTransform* container = itemsContainer.Get();
    ui::RectTransform* area = spawnArea.Get();
    if (!pools || !container || !area || itemsPrefabs[static_cast<size_t>(i)].empty()) return;
    engine::GameObject* g = pools->GetObject(kPoolFolder + itemsPrefabs[static_cast<size_t>(i)], container);
    auto* item = g ? g->GetComponent<HUDWasteDisposalItem>() : nullptr;
    auto* rt = g ? g->GetComponent<ui::RectTransform>() : nullptr;
    // An object without the needed components is handed back at once, otherwise it would stay in
    // the container with nobody tracking it.
    if (!item || !rt) {
        if (g) pools->ReleaseObject(g);
        return;
    }
    const engine::Rect a = area->GetRect();
    const float x = random.Range(-a.width / 2, a.width / 2);
    const float y = random.Range(-a.height / 2, a.height / 2);
    // The area's own position is added to the offset, so area and piece must share a parent frame.
    // An area at (0, 190) sized 700 by 100 gives x from -350 to 350 and y from 140 to 240.
    rt->SetAnchoredPosition(area->AnchoredPosition() + engine::Vector2{x, y});
    rt->SetLocalEulerAngles({0, 0, static_cast<float>(random.Range(0, 360))});
    item->SetSpeed(static_cast<float>(movementSpeed));
    // Needed on each spawn, since a piece drops its listeners when it is disabled.
    item->AddOnClicked(onDisposableClicked);
    spawnedItems.emplace_back(item);
}

// Runs inside the piece's own OnClicked. If this hit reaches the maximum, AddScore has already
// released the piece and emptied the list, and the two removals below find nothing to do.
void WasteDisposalTaskWidget::OnItemCliked(HUDWasteDisposalItem* item) {
    if (isCompleted || !item) return;
    AddScore(item->points);
    item->RemoveOnClicked(onDisposableClicked);
    std::erase_if(spawnedItems, [item](const engine::Ref<HUDWasteDisposalItem>& r) { return r.Get() == item; });
    TaskSound::Play(onitemClickedSFX);
}

// Maps the score onto 0.1 to 0.9 of the image: 0 of 100 gives 0.1, 50 gives 0.5 and 100 gives 0.9.
// A score above the maximum stays at 0.9. maxScore must be above zero, as it is the divisor.
float WasteDisposalTaskWidget::GetScoreFillValue() {
    return 0.1f + 0.8f * engine::Mathf::Clamp01(static_cast<float>(currentScore) / static_cast<float>(maxScore));
}

// Sweeps from 130 degrees at no score through 0 at half to -130 at the maximum.
engine::Vector3 WasteDisposalTaskWidget::GetNeedleRotationValue() {
    return {0, 0, 130 - 260 * engine::Mathf::Clamp01(static_cast<float>(currentScore) / static_cast<float>(maxScore))};
}

void WasteDisposalTaskWidget::AddScore(int points) {
    currentScore += points;
    if (auto* fill = scoreFill.Get()) fill->SetFillAmount(GetScoreFillValue());
    if (auto* needle = scoreNeedle.Get()) needle->SetLocalEulerAngles(GetNeedleRotationValue());
    // With pieces worth 10 and a maximum of 100, the tenth hit passes this line. After that
    // isCompleted makes OnUpdate and OnItemCliked return early, so the task completes once per
    // opening.
    if (currentScore < maxScore) return;
    CleanStillActiveItems();
    CompletedTask();
    isCompleted = true;
    isSpawning = false;
}

void WasteDisposalTaskWidget::KillBackgroundSFX() { TaskSound::Stop(backgroundAudioSource); }

// Closing, disabling and destroying each stop the loop, so the sound does not outlast the widget
// whichever comes first. Pieces still listed here are released by the next OnOpen.
void WasteDisposalTaskWidget::OnClose() {
    LocalTaskWidget::OnClose();
    isSpawning = false;
    spawnTimer = 0;
    KillBackgroundSFX();
}

void WasteDisposalTaskWidget::OnDisable() {
    KillBackgroundSFX();
    LocalTaskWidget::OnDisable();
}

void WasteDisposalTaskWidget::OnDestroy() {
    KillBackgroundSFX();
    LocalTaskWidget::OnDestroy();
}
