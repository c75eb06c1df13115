/*
 * Lists mini-games as buttons and opens the chosen one. A filter choice arrives in
 * OnTriggerTaskActionFilter and leads to a walk over task actions, either the full set or those
 * used by one map's tasks; both walks fill buttons from index 0 through SetButtonForTaskAction and
 * then hide the rest with HideButtonsFrom. A click runs OpenTask, which shows a pooled widget or
 * makes one. Buttons are kept and reused, so a new filter creates more just when its list outgrows
 * them.
 */
#include "tasks/TestTaskLocal.h"

#include <algorithm>
#include <set>

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/TaskWidgetResource.h"

void TestTaskLocal::OnStart() {
    // The game data is requested before the first listing, since SetTasks reads the actions from
    // the same service.
    if (auto* data = DataService::Instance()) data->FetchGameData();
    LocalizationService::Instance();
    OnTriggerTaskActionFilter(-1);
}

void TestTaskLocal::OnTriggerTaskActionFilter(int mapId) {
    if (mapId == -1) {
        SetTasks();
        return;
    }
    auto* data = DataService::Instance();
    if (auto map = data ? data->GetMapById(mapId) : nullptr) SetTasksByMap(*map);
}

void TestTaskLocal::SetTasks() {
    auto* data = DataService::Instance();
    const auto* actions = data ? data->GetTaskActions() : nullptr;
    size_t count = 0;
    if (actions)
        for (const auto& action : *actions)
            if (action) SetButtonForTaskAction(*action, count++);
    HideButtonsFrom(count);
}

void TestTaskLocal::SetTasksByMap(const DataMap& map) {
    auto* data = DataService::Instance();
    const auto* tasks = data ? data->GetTasks() : nullptr;
    // A set, because several steps can share an action: ids 7, 3 and 7 give one button for 3 and
    // one for 7, in ascending order.
    std::set<int32_t> ids;
    if (tasks)
        for (const auto& task : *tasks)
            if (task && task->mapId == map.id)
                for (const auto& step : task->actions) ids.insert(step.actionId);
    SetTaskButtonByActionList(std::vector<int32_t>(ids.begin(), ids.end()));
}

void TestTaskLocal::SetTaskButtonByActionList(const std::vector<int32_t>& actionIds) {
    auto* data = DataService::Instance();
    size_t count = 0;
    for (int32_t id : actionIds)
        if (auto action = data ? data->GetTaskActionById(id) : nullptr) SetButtonForTaskAction(*action, count++);
    HideButtonsFrom(count);
}

void TestTaskLocal::SetButtonForTaskAction(const DataTaskAction& action, size_t index) {
    while (index >= buttons.size()) {
        engine::GameObject* made = GetEngine().Instantiate(buttonObject, container.Get());
        auto* button = made ? made->GetComponentInChildren<ui::Button>(true) : nullptr;
        if (!button) return;
        buttons.emplace_back(button);
    }
    ui::Button* button = buttons[index].Get();
    if (!button) return;
    button->GetGameObject().SetActive(true);
    // A reused button still carries the listener of its former mini-game; without this a click
    // would open both.
    button->onClick.RemoveAllListeners();
    // Copied into the listener, which may outlive the action.
    const std::string name = action.internalName;
    engine::Ref<TestTaskLocal> self(this);
    button->onClick.AddListener([self, name] {
        if (auto* bench = self.Get()) bench->OpenTask(name);
    });
    if (auto* label = button->GetGameObject().GetComponentInChildren<ui::Text>(true)) label->SetText(ButtonLabel(name));
}

void TestTaskLocal::HideButtonsFrom(size_t count) {
    for (size_t i = count; i < buttons.size(); ++i)
        if (auto* b = buttons[i].Get()) b->GetGameObject().SetActive(false);
}

void TestTaskLocal::OpenTask(const std::string& internalName) {
    if (auto it = taskPool.find(internalName); it != taskPool.end()) {
        if (auto* widget = it->second.Get()) widget->Show(false);
        return;
    }
    engine::GameObject* made =
        TaskWidgetResource::Instantiate(internalName, "Unable to open sabotage task because widget does not exist...");
    // A failed creation leaves no pool entry, so the next click tries again.
    if (!made) return;
    auto* widget = made->GetComponentInChildren<LocalTaskWidget>(true);
    taskPool[internalName] = engine::Ref<LocalTaskWidget>(widget);
    if (widget) widget->Show(false);
}

std::string TestTaskLocal::ButtonLabel(const std::string& internalName) {
    std::string label = internalName;
    // The search restarts at the beginning after an erase, so repeats go too.
    // "ClickElementsTaskWidget" loses "Task", then "Widget", and becomes "ClickElements".
    for (const std::string word : {"Task", "Widget", "Sabotage"})
        for (size_t at = label.find(word); at != std::string::npos; at = label.find(word)) label.erase(at, word.size());
    return label;
}
