/*
 * Keeps one list line up to date by polling its task or sabotage every frame. OnUpdate builds the
 * full text, shortens it if the line is collapsed, fits the line's height to the label and then
 * picks colour and icon. The owner sets either the task or the sabotage; with both set, the
 * sabotage decides text and icon. With neither, the line stays as it was.
 */
#include "hud/HUDTaskEntry.h"

#include <algorithm>
#include <cmath>

#include "core/Countdown.h"
#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "hud/HUDMinimap.h"
#include "hud/MatchNetworkTime.h"
#include "match/GameMap.h"
#include "match/GameRunner.h"
#include "tasks/LocalPlayerTask.h"
#include "tasks/LocalPlayerTaskAction.h"
#include "platform/render/Sprite.h"
#include "world/LocalMapSabotage.h"

void HUDTaskEntry::OnInit() {
    UIComponent::OnInit();
    // Both names are tried and the last one found wins, so TaskIcon takes precedence over
    // TaskIconGroup.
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

// Text that cannot be computed falls back to textToShow, the last text shown. For a task, a
// running global wait takes the place of the step counter.
std::string HUDTaskEntry::ComputeText() const {
    if (LocalMapSabotage* s = sabotage.Get()) {
        if (s->targetTaskIds.empty()) return textToShow;
        auto data = DataService::Instance() ? DataService::Instance()->GetTaskById(s->targetTaskIds.front()) : nullptr;
        const std::string description = TranslateOrKey(data ? data->description : "");
        // A trigger time of zero means there is no countdown to show.
        if (s->effectTriggersAt == 0) return description;
        const int seconds = Countdown::SecondsUntil(s->effectTriggersAt, MatchNetworkTime::Now());
        return description + " (" + std::to_string(seconds) + "s)";
    }
    LocalPlayerTaskAction* current = task ? task->GetCurrentAction() : nullptr;
    if (!current) return textToShow;
    // The current action's own description comes first; the task's general one fills in when it is
    // empty.
    const std::string& key =
        current->Context().description.empty() ? task->Data().description : current->Context().description;
    const std::string description = TranslateOrKey(key);
    const LocalTaskState& state = current->State();
    if (state.hasGlobalWaitTime)
        if (const float left = state.GetRemainingGlobalWaitTime(); left > 0)
            return description + " (" + std::to_string(Countdown::FloorSeconds(left)) + "s)";
    // Counts finished actions, not the current one: with one of three done the suffix is " (1/3)".
    // Tasks with a single action get no counter.
    if (task->Actions().size() > 1)
        return description + " (" + std::to_string(task->GetCompletedActionsTotal()) + "/" +
               std::to_string(task->Actions().size()) + ")";
    return description;
}

std::string HUDTaskEntry::IconPath() const {
    if (LocalMapSabotage* s = sabotage.Get()) {
        GameRunner* runner = GameRunner::Current();
        GameMap* map = runner ? runner->LocalMap() : nullptr;
        // Sabotage icons depend on the map, so without a local map the path is empty and ShowIcon
        // leaves the picture alone.
        return map ? HUDMinimap::IconPathForSabotage(s->sabotageType, map->Id()) : std::string();
    }
    LocalPlayerTaskAction* current = task ? task->GetCurrentAction() : nullptr;
    if (!current) return {};
    return current->Status() == GameTaskActionStatus::Completed ? kCompletedIcon : kTaskIcon;
}

void HUDTaskEntry::OnUpdate() {
    if (!task && !sabotage.Get()) return;
    if (LocalMapSabotage* s = sabotage.Get(); s && (!GameRunner::Current() || s->targetTaskIds.empty())) return;
    // A task without a current action keeps its last text, colour and icon.
    if (task && !task->GetCurrentAction()) return;
    std::string text = ComputeText();
    // Shortening comes after the suffix is added, so "Repair: north room (1/3)" becomes "Repair"
    // and loses its counter too.
    if (isCollapsed) text = ShortForm(text);
    textToShow = text;
    ui::Text* label = taskDescription.Get();
    if (!label) return;
    LocalizedTextExtensions::UpdateLocalizedFontMaterial(*label, FontTargetType::DefaultUI,
                                                         FontMaterialType::PrincipalColorStroke);
    if (label->GetText() != text) label->SetText(text);
    // Read after the text is set, because the preferred height depends on it. HUDTasks::Layout
    // later stacks the lines by the size stored here.
    const float height = label->PreferredHeight();
    if (height != lastDescriptionHeight) {
        if (ui::RectTransform* rt = GetRectTransform()) rt->SetSizeDelta({rt->SizeDelta().x, height});
        lastDescriptionHeight = height;
    }
    // Status colours apply to tasks only; a sabotage line keeps the label's existing colour.
    if (LocalPlayerTaskAction* current = task ? task->GetCurrentAction() : nullptr) {
        const GameTaskActionStatus status = current->Status();
        label->color = status == GameTaskActionStatus::InProgress  ? inProgresColor
                       : status == GameTaskActionStatus::Completed ? completdColor
                                                                   : engine::Color::White();
    }
    ShowIcon(IconPath());
}

// Loads the icon only when its path changes; a missing picture keeps the template's look.
void HUDTaskEntry::ShowIcon(const std::string& path) {
    if (path == iconPath_) return;
    // Remembered before loading, so a picture that fails to load is not requested again every
    // frame.
    iconPath_ = path;
    ui::Image* icon = taskIconGroup.Get();
    AssetManager* assets = Singleton<AssetManager>::HasInstance() ? AssetManager::Instance() : nullptr;
    if (!icon || !assets || path.empty()) return;
    if (auto sprite = assets->GetAsset<render::Sprite>(path)) {
        icon->sprite = std::move(sprite);
        icon->color = engine::Color::White();
    }
}
