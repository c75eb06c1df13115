#pragma once
// Developer bench: lists every mini-game of the game data as a column of buttons and opens the
// chosen widget on its own, without a match, a map or a task step. A widget opened here has no
// step data, so its completion only warns and closes; a repair widget reports to nobody.
#include <map>
#include <string>
#include <vector>

#include "core/data/DataMap.h"
#include "core/data/DataTaskAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class LocalTaskWidget;

class TestTaskLocal : public engine::Component {
public:
    // Template of one list button (a button with a text label below it).
    std::string buttonObject;
    engine::Ref<ui::RectTransform> container;
    std::vector<engine::Ref<ui::Button>> buttons;
    // Widgets made so far by resource name; an empty entry for a resource without a widget.
    std::map<std::string, engine::Ref<LocalTaskWidget>> taskPool;

    // -1: every mini-game; else those of the map with that id (an unknown id changes nothing).
    void OnTriggerTaskActionFilter(int mapId);
    void SetTasks();
    void SetTasksByMap(const DataMap& map);
    void SetTaskButtonByActionList(const std::vector<int32_t>& actionIds);
    void SetButtonForTaskAction(const DataTaskAction& action, size_t index);
    void OpenTask(const std::string& internalName);
    // The list label of a resource name: without "Task", "Widget" and "Sabotage".
    static std::string ButtonLabel(const std::string& internalName);

protected:
    void OnStart() override;

private:
    void HideButtonsFrom(size_t count);
};
