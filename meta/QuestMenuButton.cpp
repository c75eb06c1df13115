/*
 * Keeps the quest badge current and builds the request that opens the quests popup. On creation,
 * and again on each quests-updated event, UpdateQuests copies the fishing quests from the live
 * service and RenderNotifications counts the claimable ones. A click does not use that copy: it
 * reads the service's full list again, because the popup also shows the quests of other modes.
 */
#include "meta/QuestMenuButton.h"

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "ui/PopupRequests.h"
#include "ui/Layout.h"
#include "online/LiveService.h"
#include "platform/engine/Engine.h"

void QuestMenuButton::OnCreate() {
    buttonGuestBlocker = GetGameObject().GetComponent<UIButtonGuestBlocker>();
    engine::Ref<QuestMenuButton> self(this);
    // The returned id is kept for OnDestroy; it stays -1 when there is no blocker to listen to.
    if (UIButtonGuestBlocker* blocker = buttonGuestBlocker.Get())
        clickListener_ = blocker->AddClickLoggedListener([self] {
            if (QuestMenuButton* b = self.Get()) b->OnQuestButtonClick();
        });
    if (engine::GameObject* badge = layout::FindObject(GetTransform(), "QuestsNotifications"))
        notifications = badge->GetComponent<HUDNotifications>();
    // Draws what the service already holds, since the listener added below only hears later
    // updates.
    UpdateQuests();
    RenderNotifications();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &QuestMenuButton::OnQuestsUpdated);
        listening_ = true;
    }
}

void QuestMenuButton::OnDestroy() {
    if (UIButtonGuestBlocker* blocker = buttonGuestBlocker.Get(); blocker && clickListener_ >= 0)
        blocker->RemoveClickLoggedListener(clickListener_);
    // HasInstance is asked first, so that teardown does not call Instance() when no bus is left.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &QuestMenuButton::OnQuestsUpdated);
}

void QuestMenuButton::OnQuestsUpdated(const LiveServiceQuestsUpdatedEvent&) {
    UpdateQuests();
    RenderNotifications();
}

void QuestMenuButton::UpdateQuests() {
    // Only a connected live service has a list to read; otherwise the list stays as it is.
    auto* live = GetEngine().FindObjectOfType<LiveService>(true);
    if (!live || !live->IsConnected()) return;
    const auto& all = live->GetQuests();
    if (!all) {
        // No list at all is kept apart from a list without fishing quests; both give a badge count
        // of 0.
        quests.reset();
        return;
    }
    quests = std::vector<ApiQuest>{};
    for (const ApiQuest& q : *all)
        if (q.mode == "Fishing") quests->push_back(q);
}

// Of three quests, one completed, one completed and claimed, and one without personal progress,
// only the first counts, so the badge gets 1.
void QuestMenuButton::RenderNotifications() {
    int ready = 0;
    if (quests)
        for (const ApiQuest& q : *quests)
            if (q.personal && q.personal->is_completed && !q.personal->has_claimed) ++ready;
    if (HUDNotifications* badge = notifications.Get()) badge->SetNotifications(ready);
}

void QuestMenuButton::OnQuestButtonClick() {
    PopupQuestsEvent e;
    e.popupType = PopupType::FishingQuests;
    QuestSectionData daily;
    daily.sectionName = TranslateOrKey("daily_quests");
    daily.sectionTimerDescription = TranslateOrKey("until_daily_reset");
    QuestSectionData others;
    others.sectionName = TranslateOrKey("quests");
    others.sectionTimerDescription = TranslateOrKey("until_daily_reset");
    auto* live = GetEngine().FindObjectOfType<LiveService>(true);
    // Without a list both sections stay empty and the request is still raised.
    if (live && live->GetQuests())
        for (const ApiQuest& q : *live->GetQuests()) (q.mode == "Fishing" ? daily : others).quests.push_back(q);
    // The popup keeps its sections by these keys and creates them in this order, so the daily one
    // comes first.
    e.sectionKeyToData = {{"dailyQuests", std::move(daily)}, {"otherQuests", std::move(others)}};
    RaiseEvent(e);
}
