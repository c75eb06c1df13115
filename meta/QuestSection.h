#pragma once
// One section of the quests popup: its quests with the user's progress, kept current from the
// match server's quest updates; a completed quest can be claimed once.
#include <cstdint>
#include <string>
#include <vector>

#include "match/GamePlayerEvents.h"
#include "meta/HUDTimerController.h"
#include "meta/QuestEntry.h"
#include "meta/QuestSectionFlags.h"
#include "online/LiveServiceEvents.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "online/records/ApiQuest.h"
#include "ui/UIComponent.h"

class QuestSection : public UIComponentOf<QuestSectionFlags> {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Fishing/Quests/QuestSection";

    void OnInit() override;

    void SetQuests(std::vector<ApiQuest> list);
    void SetSectionName(std::string name);
    void SetTimerDescription(std::string description);
    const std::vector<ApiQuest>& Quests() const { return quests; }
    const ApiQuest* FindQuest(int32_t questId) const;

    // Progress of one quest (the requirement stays the quest's own).
    void UpdateQuest(int32_t questId, int32_t value, bool isCompleted, bool hasClaimed);
    // Claims a completed, unclaimed quest: quests of mode "Any" through the backend, the others
    // through the match server while a match is up. False when nothing was asked.
    bool OnClaimQuest(const ApiQuest& quest);

    void Render();
    // Lays the rows out once (the layouts stay off between redraws): the container's grid and
    // size fitter until the end of the frame, the section's own column and fitter for two.
    void BuildUI();
    void BuildQuestEntriesUI();
    void BuildQuestSectionUI();
    // The timer line: the description with the time left in place of "{0}".
    std::string TimerLine() const;
    const std::vector<engine::Ref<QuestEntry>>& Entries() const { return questsEntries; }

    engine::Ref<ui::Text> headerText;
    engine::Ref<engine::Transform> questsContainer;
    engine::Ref<HUDTimerController> sectionTimerController;
    engine::Ref<ui::Text> sectionTimerDescriptionText;
    engine::Ref<ui::VerticalLayoutGroup> sectionLayout;
    engine::Ref<ui::ContentSizeFitter> sectionSizeFitter;
    engine::Ref<ui::GridLayoutGroup> questsContainerGridLayout;
    engine::Ref<ui::ContentSizeFitter> questsContainerSizeFitter;
    std::vector<int32_t> questsClaimed;
    std::string sectionName;
    std::string sectionTimerDescription;

protected:
    void OnShowing() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnLocalPlayerQuestsUpdated(const LocalPlayerQuestUpdatedEvent& e);
    void OnLiveServiceQuestsUpdated(const LiveServiceQuestsUpdatedEvent& e);
    std::vector<engine::Ref<QuestEntry>> questsEntries;
    bool ClaimThroughBackend(const ApiQuest& quest);
    // Rows past the quest count are all hidden (a hiding row stays in the layout until then).
    bool LeavingRowsGone() const;
    bool rowsLeaving = false;

    std::vector<ApiQuest> quests;
};
