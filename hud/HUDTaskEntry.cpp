#include "hud/HUDTaskEntry.h"

#include <algorithm>
#include <cmath>

#include "core/TransformExtensions.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "hud/MatchNetworkTime.h"
#include "match/GameRunner.h"
#include "tasks/LocalPlayerTask.h"
#include "tasks/LocalPlayerTaskAction.h"
#include "world/LocalMapSabotage.h"

void HUDTaskEntry::OnInit() {
    UIComponent::OnInit();
    for (const char* name : {"TaskIconGroup", "TaskIcon"})
        if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), name))
            taskIconGroup = t->GetGameObject().GetComponent<ui::Image>();
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "TaskDescription"))
        taskDescription = t->GetGameObject().GetComponent<ui::Text>();
    if (ui::RectTransform* rt = GetRectTransform()) rt->SetSizeDelta({WIDTH, rt->SizeDelta().y});
}

void HUDTaskEntry::SetSabotage(LocalMapSabotage* s) { sabotage = s; }

std::string HUDTaskEntry::ShortForm(const std::string& text) {
    const size_t colon = text.find(':');
    return colon == std::string::npos ? text : text.substr(0, colon);
}

std::string HUDTaskEntry::ComputeText() const {
    if (LocalMapSabotage* s = sabotage.Get()) {
        if (s->targetTaskIds.empty()) return textToShow;
        auto data = DataService::Instance() ? DataService::Instance()->GetTaskById(s->targetTaskIds.front()) : nullptr;
        const std::string description = TranslateOrKey(data ? data->description : "");
        if (s->effectTriggersAt == 0) return description;
        const double left = (static_cast<double>(s->effectTriggersAt) - static_cast<double>(MatchNetworkTime::Now())) / 1000.0;
        const int seconds = std::max(0, static_cast<int>(std::ceil(left)));
        return description + " (" + std::to_string(seconds) + "s)";
    }
    LocalPlayerTaskAction* current = task ? task->GetCurrentAction() : nullptr;
    if (!current) return textToShow;
    const std::string& key = current->Context().description.empty() ? task->Data().description : current->Context().description;
    const std::string description = TranslateOrKey(key);
    const LocalTaskState& state = current->State();
    if (state.hasGlobalWaitTime)
        if (const float left = state.GetRemainingGlobalWaitTime(); left > 0)
            return description + " (" + std::to_string(static_cast<int>(left)) + "s)";
    if (task->Actions().size() > 1)
        return description + " (" + std::to_string(task->GetCompletedActionsTotal()) + "/" +
               std::to_string(task->Actions().size()) + ")";
    return description;
}

void HUDTaskEntry::OnUpdate() {
    if (!task && !sabotage.Get()) return;
    std::string text = ComputeText();
    if (isCollapsed) text = ShortForm(text);
    ui::Text* label = taskDescription.Get();
    if (label && label->GetText() != text) label->SetText(text);
    textToShow = text;
    LocalPlayerTaskAction* current = task ? task->GetCurrentAction() : nullptr;
    if (!current || !label) return;
    const GameTaskActionStatus status = current->Status();
    label->color = status == GameTaskActionStatus::InProgress ? inProgresColor
                   : status == GameTaskActionStatus::Completed ? completdColor
                                                                : engine::Color::White();
    if (ui::Image* icon = taskIconGroup.Get())
        icon->color = status == GameTaskActionStatus::Completed ? completdColor : engine::Color{0.9f, 0.9f, 0.9f, 1};
}
