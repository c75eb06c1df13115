#pragma once
// The fishing HUD's quest panel: up to four unclaimed fishing quests with their progress, a quest
// button whose badge counts quests ready to claim, and an alert dot for progress made while the
// list was folded. It unfolds on creation and folds after 7 s unless the user touched its fold.
#include <optional>
#include <vector>

#include "online/records/ApiQuest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"

class CanvasGroupFader;
class HUDNotifications;
class HUDQuestEntry;
class ScaleAnimation;
struct LiveServiceQuestsUpdatedEvent;
struct LocalPlayerQuestUpdatedEvent;
namespace ui {
class Button;
}

class HUDFishingQuests : public UIComponent {
public:
    static constexpr int MAX_HUD_QUEST_ENTRIES = 4;
    static constexpr const char* QUEST_NOTIFICATION_SFX = "Sounds/SFX/SFX_FishingQuestNotification";
    static constexpr float kAutoFoldSeconds = 7;

    engine::Ref<ui::Button> questButton;
    engine::Ref<HUDNotifications> questButtonNotifications;
    engine::Ref<engine::GameObject> gotQuestProgressGameObject;
    engine::Ref<ui::Button> questButtonDisplay;
    engine::Ref<engine::Transform> questDisplayIcon;
    engine::Ref<engine::Transform> questsContainer;
    engine::Ref<ScaleAnimation> questsContainerScaleAnimation;
    engine::Ref<CanvasGroupFader> questsContainerFader;
    std::optional<std::vector<ApiQuest>> fishingQuests;
    std::vector<engine::Ref<HUDQuestEntry>> hUDQuestEntries;
    bool displayQuests = false;
    bool canAnimateQuestsContainer = true;
    bool gotQuestProgress = false;
    int notificationsQuantity = 0;
    bool displayQuestsPressed = false;

    void OnInit() override;
    void InitializeQuests();
    void Render();
    void RenderQuests();
    void RenderGotQuestProgress();
    void UpdateNotifications();
    void AnimateQuestsContainer();
    void ChangeHUDStatus();
    void InitialShowQuestsHUD();
    void UpdateQuest(int questId, int value, bool isCompleted, bool hasClaimed);
    void MarkQuestProgress(int questId, bool hasClaimed);
    void CheckQuestsCompleted(int questId, bool isCompleted);
    void OnOpenQuestsPopup();
    void OnDisplayQuests();
    void OnHUDEntryClicked(int questId);
    void SetDisplayQuests(bool display);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnLiveServiceQuestsUpdated(const LiveServiceQuestsUpdatedEvent& e);
    void OnLocalPlayerQuestsUpdated(const LocalPlayerQuestUpdatedEvent& e);
    ApiQuest* FindQuest(int questId);
};
