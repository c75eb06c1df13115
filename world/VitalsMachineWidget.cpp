/*
 * Keeps a list of rows in step with the runner's players. Initialising, showing and the round,
 * murder and departure events all lead to UpdateEntries, which reuses rows by position. Show and
 * Hide also tell the input service whether a game widget is open.
 */
#include "world/VitalsMachineWidget.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupEvents.h"
#include "world/HUDVitalsEntry.h"

void VitalsMachineWidget::OnInit() {
    UIWidget::OnInit();
    // A container set beforehand is kept; otherwise rows hang under the widget itself. This must
    // come before UpdateEntries, which parents new rows to it.
    if (!entriesContainer) entriesContainer = &GetTransform();
    UpdateEntries();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &VitalsMachineWidget::OnRoundStarted);
        events->AddListener(this, &VitalsMachineWidget::OnRoundEnded);
        events->AddListener(this, &VitalsMachineWidget::OnMurdered);
        events->AddListener(this, &VitalsMachineWidget::OnGone);
        events->AddListener(this, &VitalsMachineWidget::OnInputBack);
        events->AddListener(this, &VitalsMachineWidget::OnHideAllPopups);
        listening_ = true;
    }
}

void VitalsMachineWidget::OnDestroy() {
    UIWidget::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &VitalsMachineWidget::OnRoundStarted);
            events->RemoveListener(this, &VitalsMachineWidget::OnRoundEnded);
            events->RemoveListener(this, &VitalsMachineWidget::OnMurdered);
            events->RemoveListener(this, &VitalsMachineWidget::OnGone);
            events->RemoveListener(this, &VitalsMachineWidget::OnInputBack);
            events->RemoveListener(this, &VitalsMachineWidget::OnHideAllPopups);
        }
    listening_ = false;
}

void VitalsMachineWidget::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    UpdateEntries();
    if (auto* input = InputService::Instance()) input->SetIsGameWidgetOpen(true);
}

void VitalsMachineWidget::Hide(bool skipAnimation) {
    UIWidget::Hide(skipAnimation);
    if (auto* input = InputService::Instance()) input->SetIsGameWidgetOpen(false);
}

void VitalsMachineWidget::OnHideAllPopups(const GameHideAllPopupsEvent&) {
    // A hidden widget is skipped, so it does not clear the open flag that another game widget may
    // have set.
    if (IsVisible()) Hide(false);
}

void VitalsMachineWidget::UpdateEntries() {
    auto* runner = GameRunner::Current();
    if (!runner) return;
    size_t i = 0;
    for (const auto& [id, ref] : runner->Players()) {
        // Rows belong to positions, not player ids. With 5 rows and 7 players, indexes 5 and 6
        // each append a row, so i equals the list's size whenever one is made.
        if (i >= vitalsEntries.size()) {
            engine::GameObject* row = GetEngine().HasTemplate(kEntryTemplate)
                                          ? GetEngine().Instantiate(kEntryTemplate, entriesContainer.Get())
                                          : nullptr;
            auto* entry = row ? row->GetComponent<HUDVitalsEntry>() : nullptr;
            // Without a usable row the update ends here, with the earlier rows already rendered.
            if (!entry) return;
            entry->InitializeEntry();
            PlaceNewEntry(*entry, i);
            vitalsEntries.emplace_back(entry);
        }
        if (auto* entry = vitalsEntries[i].Get()) {
            entry->SetPlayer(ref.Get());
            entry->Render();
        }
        ++i;
    }
    // Surplus rows are blanked and kept for reuse: with 7 rows and 5 players, rows 5 and 6 get a
    // null player.
    for (; i < vitalsEntries.size(); ++i)
        if (auto* entry = vitalsEntries[i].Get()) {
            entry->SetPlayer(nullptr);
            entry->Render();
        }
}
