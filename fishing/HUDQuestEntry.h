/*
 * Holds a copy of the quest and answers questions about it. SetQuest does not redraw; the new data
 * appears with the next Show or Render.
 */
#pragma once
// One quest of the fishing quest panel: its name, progress text and bar, and a completed look.
#include <functional>

#include "online/records/ApiQuest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"

class SliderAnimation;
namespace ui {
class Button;
class Text;
}  // namespace ui

class HUDQuestEntry : public UIComponent {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Fishing/Quests/HUDQuestEntry";

    engine::Ref<ui::Text> questDescriptionText, questProgressText;
    engine::Ref<SliderAnimation> questProgressSlider;
    engine::Ref<ui::Button> questEntryButton;
    engine::Ref<engine::GameObject> isCompletedGameObject, completeIconGameObject, completedBackground;
    // Empty until SetQuest is called.
    std::optional<ApiQuest> quest;
    // Receives the id of the clicked quest; may be left empty.
    std::function<void(int)> onHUDEntryClicked;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void SetQuest(const ApiQuest& q) { quest = q; }
    // -1 stands for no quest.
    int GetQuestId() const { return quest ? quest->id : -1; }
    // False also when there is no quest or no personal record, as is IsClaimed.
    bool IsCompleted() const { return quest && quest->personal && quest->personal->is_completed; }
    bool IsClaimed() const { return quest && quest->personal && quest->personal->has_claimed; }
    void Render();
    void RenderPersonalQuest();
    void OnQuestEntryClicked();
};
