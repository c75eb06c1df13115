#pragma once
// One line of the task list: a task's current step with its step counter, or an active
// sabotage's repair with the seconds to its effect; the short form keeps the text before the
// first colon.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"
#include "world/LocalMapSabotage.h"

class LocalPlayerTask;

class HUDTaskEntry : public UIComponent {
public:
    static constexpr float WIDTH = 300.0f;
    static constexpr const char* kTaskIcon = "Textures/Minimap/MinimapIcons/Shared/icon_task_bg";
    static constexpr const char* kCompletedIcon = "Textures/Minimap/MinimapIcons/Shared/icon_task_completed_bg";

    void OnInit() override;
    void SetTask(LocalPlayerTask* t) { task = t; }
    void SetSabotage(LocalMapSabotage* s);
    void SetCollapsed(bool value) { isCollapsed = value; }
    bool IsCollapsed() const { return isCollapsed; }
    // The line's text for this frame (before the short form).
    std::string ComputeText() const;
    static std::string ShortForm(const std::string& text);
    // The picture of the line's icon: the task step's state, or the sabotage's type on the local map.
    std::string IconPath() const;

    engine::Color completdColor{0.4f, 0.85f, 0.45f, 1};
    engine::Color inProgresColor{0.95f, 0.85f, 0.3f, 1};
    engine::Ref<ui::Image> taskIconGroup;
    engine::Ref<ui::Text> taskDescription;
    std::string textToShow;
    float lastDescriptionHeight = 0;
    bool isCollapsed = true;
    LocalPlayerTask* task = nullptr;
    engine::Ref<LocalMapSabotage> sabotage;

protected:
    void OnUpdate() override;

private:
    void ShowIcon(const std::string& path);
    std::string iconPath_;
};

// A task line and a sabotage line: the same line, told apart by what it shows.
class HUDTaskPlayerEntry : public HUDTaskEntry {};
class HUDTaskSabotageEntry : public HUDTaskEntry {};
