/*
 * Counts the local player's unfinished tasks each frame and rewrites the label only when the count
 * changes. Hiding or enabling the widget sets the remembered count to -1, which no real count
 * equals, so the next update with tasks writes the text afresh.
 */
#include "hud/HUDTaskCrewmateSummary.h"

#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "tasks/LocalPlayerTask.h"
#include "platform/engine/GameObject.h"

void HUDTaskCrewmateSummary::OnInit() {
    UIComponent::OnInit();
    entry = GetGameObject().GetComponentInChildren<ui::Text>(true);
}

void HUDTaskCrewmateSummary::Hide(bool skipAnimation) {
    UIComponent::Hide(skipAnimation);
    remainingTask = -1;
}

void HUDTaskCrewmateSummary::OnUpdate() {
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    // An empty task list leaves the label alone; otherwise its count of zero would announce that
    // all tasks are completed.
    if (!local || local.Tasks().empty()) return;
    int count = 0;
    for (const auto& [id, task] : local.Tasks())
        if (task && !task->IsCompleted()) ++count;
    if (count == remainingTask) return;
    remainingTask = count;
    ui::Text* label = entry.Get();
    if (!label) return;
    LocalizedTextExtensions::UpdateLocalizedFontMaterial(*label, FontTargetType::DefaultUI,
                                                         FontMaterialType::PrincipalColorStroke);
    if (count == 0)
        label->SetText(TranslateOrKey("crewmate_tasks_completed"));
    else
        label->SetText(TranslateOrKey(
            runner->ShouldRevealTasks() ? "crewmate_remaining_tasks" : "crewmate_remaining_hidden_tasks", count));
}
