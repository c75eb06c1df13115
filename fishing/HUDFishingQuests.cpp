/*
 * Keeps a local copy of the fishing quests and mirrors it into a reusable set of rows, a badge and
 * an alert. Full lists come from the live service and replace the copy; single quest updates for
 * the local player patch it in between. Both paths end in Render, which redraws the rows first and
 * then derives the badge from them. Folding is kept apart: displayQuests holds the wanted state,
 * and canAnimateQuestsContainer lets one tween run per change.
 */
#include "fishing/HUDFishingQuests.h"

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/TimeManager.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "fishing/HUDQuestEntry.h"
#include "frontend/HUDNotifications.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "online/LiveService.h"
#include "online/LiveServiceEvents.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupRequests.h"
#include "ui/tweens/CanvasGroupFader.h"
#include "ui/tweens/ScaleAnimation.h"

namespace {
engine::Transform* QuestsPart(engine::Transform& root, const char* name) { return root.FindBreadthFirst(name); }
// Falls back to the key itself when there is no localization service, so a label is never left
// empty for that reason.
std::string QuestsText(const char* key) {
    auto* loc = LocalizationService::Instance();
    return loc ? loc->Translate(key) : std::string(key);
}
}  // namespace

void HUDFishingQuests::OnInit() {
    UIComponent::OnInit();
    engine::Transform& root = GetTransform();
    // The callbacks hold a Ref instead of a bare pointer and test it when they run, since a click
    // or a delay may come after the panel is destroyed.
    engine::Ref<HUDFishingQuests> self(this);
    if (auto* t = QuestsPart(root, "FishingQuestsButton")) {
        questButton = t->GetGameObject().GetComponent<ui::Button>();
        if (auto* n = t->FindBreadthFirst("QuestNotification"))
            questButtonNotifications = n->GetGameObject().GetComponent<HUDNotifications>();
        if (auto* a = t->FindBreadthFirst("QuestProgressAlert")) gotQuestProgressGameObject = &a->GetGameObject();
    }
    if (auto* t = QuestsPart(root, "FishingQuestsDisplay")) {
        questButtonDisplay = t->GetGameObject().GetComponent<ui::Button>();
        questDisplayIcon = t->FindBreadthFirst("ArrowIcon");
    }
    if (auto* t = QuestsPart(root, "QuestsContainer")) {
        questsContainer = t;
        questsContainerScaleAnimation = t->GetGameObject().GetComponent<ScaleAnimation>();
        questsContainerFader = t->GetGameObject().GetComponent<CanvasGroupFader>();
    }
    if (auto* b = questButton.Get())
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnOpenQuestsPopup();
        });
    if (auto* b = questButtonDisplay.Get())
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnDisplayQuests();
        });
    if (auto* rt = GetRectTransform()) rt->SetAnchoredPosition(rt->AnchoredPosition() + engine::Vector2{0, 5});
    if (auto* c = questsContainer.Get())
        if (auto* layout = c->GetGameObject().GetComponent<ui::VerticalLayoutGroup>()) {
            layout->padding.top = -2;
            layout->spacing = 5;
        }
    InitializeQuests();
    // The rows are built and the folded state applied before InitialShowQuestsHUD flips it. This
    // first Render also uses up the animation flag, which starts out true.
    Render();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDFishingQuests::OnLiveServiceQuestsUpdated);
        events->AddListener(this, &HUDFishingQuests::OnLocalPlayerQuestsUpdated);
    }
    InitialShowQuestsHUD();
}

void HUDFishingQuests::OnDestroy() {
    // Listeners are removed only if the event manager still exists, as it may be gone before the
    // panel at shutdown.
    if (Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &HUDFishingQuests::OnLiveServiceQuestsUpdated);
            events->RemoveListener(this, &HUDFishingQuests::OnLocalPlayerQuestsUpdated);
        }
    UIComponent::OnDestroy();
}

void HUDFishingQuests::OnUpdate() {
    UIComponent::OnUpdate();
    auto* runner = GameRunner::Current();
    // Hides the panel once a match of another mode runs. Without a runner it stays as it is, and
    // nothing here shows it again.
    if (runner && runner->Mode() != GameMode::Fishing && IsVisible()) Hide(true);
}

void HUDFishingQuests::InitializeQuests() {
    if (!Singleton<LiveService>::HasInstance()) return;
    auto* live = LiveService::Instance();
    // While offline the old list is kept, so the panel goes on showing the last known quests. Only
    // a connected service without a quest list clears it.
    if (!live || !live->IsConnected()) return;
    if (!live->GetQuests()) {
        fishingQuests.reset();
        return;
    }
    std::vector<ApiQuest> mine;
    for (const ApiQuest& q : *live->GetQuests())
        if (q.mode == "Fishing") mine.push_back(q);
    fishingQuests = std::move(mine);
}

ApiQuest* HUDFishingQuests::FindQuest(int questId) {
    if (!fishingQuests) return nullptr;
    // The pointer returned points into the vector and holds only until InitializeQuests replaces
    // the list.
    for (ApiQuest& q : *fishingQuests)
        if (q.id == questId) return &q;
    return nullptr;
}

void HUDFishingQuests::Render() {
    if (auto* arrow = questDisplayIcon.Get()) arrow->SetLocalEulerAngles({0, 0, displayQuests ? 0.0f : 180.0f});
    // Must run before UpdateNotifications, which counts from the rows and would otherwise see the
    // previous quests.
    RenderQuests();
    RenderGotQuestProgress();
    UpdateNotifications();
    if (auto* badge = questButtonNotifications.Get()) badge->SetNotifications(notificationsQuantity);
    AnimateQuestsContainer();
}

void HUDFishingQuests::RenderQuests() {
    // No list at all, as opposed to an empty one. The rows are hidden rather than destroyed, so a
    // later list can use them again.
    if (!fishingQuests) {
        for (auto& r : hUDQuestEntries)
            if (auto* row = r.Get()) row->Hide(false);
        return;
    }
    size_t i = 0;
    auto* engine = engine::Engine::CurrentOrNull();
    engine::Ref<HUDFishingQuests> self(this);
    for (const ApiQuest& q : *fishingQuests) {
        // Claimed quests take no row, and those after them move up. Of six quests with the first
        // one claimed, the second to fifth are shown and the sixth is cut off by the limit of
        // four.
        if (q.personal && q.personal->has_claimed) continue;
        if (i >= size_t(MAX_HUD_QUEST_ENTRIES)) break;
        // Rows are created only when a slot is needed for the first time, then kept and given new
        // quests on later calls. The engine and the container are needed only here, so existing
        // rows still refresh without them.
        if (i >= hUDQuestEntries.size()) {
            HUDQuestEntry* made = engine && questsContainer ? engine->Instantiate<HUDQuestEntry>(
                                                                  HUDQuestEntry::kTemplate, questsContainer.Get())
                                                            : nullptr;
            if (!made) break;
            made->Init();
            made->onHUDEntryClicked = [self](int id) {
                if (auto* s = self.Get()) s->OnHUDEntryClicked(id);
            };
            hUDQuestEntries.emplace_back(made);
        }
        HUDQuestEntry* row = hUDQuestEntries[i++].Get();
        if (!row) continue;
        row->SetQuest(q);
        if (row->IsVisible())
            row->Render();
        else
            row->Show(false);
    }
    // Rows beyond the quests just placed still hold old ones and have to be hidden, for instance
    // the third row when three quests become two.
    for (; i < hUDQuestEntries.size(); ++i)
        if (auto* row = hUDQuestEntries[i].Get()) row->Hide(false);
}

void HUDFishingQuests::RenderGotQuestProgress() {
    if (auto* alert = gotQuestProgressGameObject.Get()) alert->SetActive(gotQuestProgress);
}

void HUDFishingQuests::UpdateNotifications() {
    int n = 0;
    for (auto& r : hUDQuestEntries)
        if (auto* row = r.Get())
            if (row->IsVisible() && row->IsCompleted() && !row->IsClaimed()) ++n;
    notificationsQuantity = n;
}

void HUDFishingQuests::AnimateQuestsContainer() {
    // Render runs on every quest update, and without this flag each one would replay the fold. It
    // is set when the fold state changes and cleared once the tweens have started.
    if (!canAnimateQuestsContainer) return;
    // Only the x scale changes, so the list folds sideways while the fader runs along with it.
    const engine::Vector3 open{1, 1, 1}, folded{0, 1, 1};
    if (auto* scale = questsContainerScaleAnimation.Get()) {
        scale->SetFrom(displayQuests ? folded : open);
        scale->SetTo(displayQuests ? open : folded);
        scale->StartTween(false);
    }
    if (auto* fader = questsContainerFader.Get()) {
        fader->SetFrom(displayQuests ? 0.0f : 1.0f);
        fader->SetTo(displayQuests ? 1.0f : 0.0f);
        fader->StartTween(false);
    }
    canAnimateQuestsContainer = false;
}

void HUDFishingQuests::ChangeHUDStatus() {
    canAnimateQuestsContainer = true;
    displayQuests = !displayQuests;
    // The arrow is turned here as well because this path starts the tween without a full Render.
    if (auto* arrow = questDisplayIcon.Get()) arrow->SetLocalEulerAngles({0, 0, displayQuests ? 0.0f : 180.0f});
    AnimateQuestsContainer();
}

void HUDFishingQuests::SetDisplayQuests(bool display) {
    if (display == displayQuests) return;
    displayQuests = display;
    // Only records the wish; the arrow and the tween follow at the next Render. Asking for the
    // current state does nothing, so no tween is replayed.
    canAnimateQuestsContainer = true;
}

void HUDFishingQuests::InitialShowQuestsHUD() {
    // The panel starts with displayQuests false, so this flip unfolds it.
    ChangeHUDStatus();
    auto* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<HUDFishingQuests> self(this);
    time->Delay(
        [self] {
            auto* s = self.Get();
            // Checked when the delay ends, not when it starts. Folding is a toggle, so without the
            // displayQuests test a list already folded would open again.
            if (s && s->displayQuests && !s->displayQuestsPressed) s->ChangeHUDStatus();
        },
        kAutoFoldSeconds);
}

void HUDFishingQuests::OnDisplayQuests() {
    gotQuestProgress = false;
    // Stays set from now on, which cancels the pending automatic fold even if the user has
    // reopened the list by then.
    displayQuestsPressed = true;
    RenderGotQuestProgress();
    ChangeHUDStatus();
}

// The id is ignored: a click on any row opens the same popup with the whole list.
void HUDFishingQuests::OnHUDEntryClicked(int) { OnOpenQuestsPopup(); }

void HUDFishingQuests::OnOpenQuestsPopup() {
    gotQuestProgress = false;
    RenderGotQuestProgress();
    PopupQuestsEvent e;
    e.popupType = PopupType::FishingQuests;
    QuestSectionData daily;
    daily.sectionName = QuestsText("daily_quests");
    daily.sectionTimerDescription = QuestsText("until_daily_reset");
    // Hands over a copy of all fishing quests, including claimed ones and those beyond the row
    // limit. Without a list the section is sent with its texts only.
    if (fishingQuests) daily.quests = *fishingQuests;
    e.sectionKeyToData = {{"dailyQuests", std::move(daily)}};
    RaiseEvent(e);
}

void HUDFishingQuests::OnLiveServiceQuestsUpdated(const LiveServiceQuestsUpdatedEvent&) {
    // The service's list replaces the local copy whole, together with any progress patched in by
    // UpdateQuest.
    InitializeQuests();
    UpdateNotifications();
    Render();
}

void HUDFishingQuests::CheckQuestsCompleted(int questId, bool isCompleted) {
    ApiQuest* q = FindQuest(questId);
    // Sounds only on the step from open to completed. A quest without a personal record counts as
    // not completed yet; a repeated completed update finds the flag set and stays silent.
    if (!q || !isCompleted || (q->personal && q->personal->is_completed)) return;
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->Play(QUEST_NOTIFICATION_SFX, AudioType::Effect);
    PlayHaptic(haptics::HapticType::MediumImpact);
}

void HUDFishingQuests::UpdateQuest(int questId, int value, bool isCompleted, bool hasClaimed) {
    ApiQuest* q = FindQuest(questId);
    if (!q) return;
    if (q->personal) {
        q->personal->is_completed = isCompleted;
        q->personal->value = value;
        q->personal->has_claimed = hasClaimed;
        return;
    }
    // The first progress on a quest has no personal record yet, so one is made locally. Its id is
    // 0, and the user id is 0 as well when there is no user service.
    ApiUserQuest p;
    p.id = 0;
    p.quest_id = questId;
    auto* users = UserService::Instance();
    p.user_id = users ? users->GetUserId() : 0;
    p.value = value;
    p.has_claimed = hasClaimed;
    p.is_completed = isCompleted;
    q->personal = p;
}

void HUDFishingQuests::MarkQuestProgress(int questId, bool hasClaimed) {
    if (hasClaimed) return;
    for (auto& r : hUDQuestEntries) {
        HUDQuestEntry* row = r.Get();
        // Looks at the rows as last drawn, so progress on a quest without a visible row gives
        // neither alert nor haptic.
        if (!row || !row->IsVisible() || row->GetQuestId() != questId) continue;
        // With the list open the progress can be seen directly, so only the light haptic is given.
        if (!displayQuests) gotQuestProgress = true;
        PlayHaptic(haptics::HapticType::LightImpact);
        return;
    }
}

void HUDFishingQuests::OnLocalPlayerQuestsUpdated(const LocalPlayerQuestUpdatedEvent& e) {
    // Must come before UpdateQuest, which overwrites the stored completed flag this check compares
    // against. In the other order the completion sound would never play.
    CheckQuestsCompleted(e.questId, e.isCompleted);
    UpdateQuest(e.questId, e.value, e.isCompleted, e.hasClaimed);
    UpdateNotifications();
    // Comes before Render, which draws the alert from the flag set here.
    MarkQuestProgress(e.questId, e.hasClaimed);
    Render();
}
