/*
 * Runs one section of the quests popup: it owns the quest list, draws a row for each quest and
 * sends claims. Setters and event handlers only change the data and mark it dirty; OnUpdate then
 * calls Render, which matches rows to quests by index and lays them out. A row's claim click comes
 * back through onClaim to OnClaimQuest, which asks the backend or the match server. The claimed
 * state returns later as a quest update, and UpdateQuest notes the id so that the next Render can
 * start the row's claim effect.
 */
#include "meta/QuestSection.h"

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "meta/DeviceClock.h"
#include "match/GameRunner.h"
#include "ui/Layout.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "ui/PopupMessageService.h"
#include "ui/PopupRequests.h"

void QuestSection::OnInit() {
    UIComponentOf<QuestSectionFlags>::OnInit();
    MarkClean();
    MarkDirty(QuestSectionFlags::Data);
    engine::Transform& t = GetTransform();
    headerText = layout::FindText(t, "HeaderLabel");
    if (engine::GameObject* g = layout::FindObject(t, "QuestsContainer")) questsContainer = &g->GetTransform();
    if (engine::GameObject* g = layout::FindObject(t, "TimerController"))
        sectionTimerController = g->GetComponent<HUDTimerController>();
    sectionTimerDescriptionText = layout::FindText(t, "TimerDescriptionLabel");
    sectionLayout = GetGameObject().GetComponent<ui::VerticalLayoutGroup>();
    sectionSizeFitter = GetGameObject().GetComponent<ui::ContentSizeFitter>();
    if (engine::Transform* c = questsContainer.Get()) {
        questsContainerGridLayout = c->GetGameObject().GetComponent<ui::GridLayoutGroup>();
        questsContainerSizeFitter = c->GetGameObject().GetComponent<ui::ContentSizeFitter>();
    }
    // The bus is given this object itself, so OnDestroy has to remove both listeners.
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &QuestSection::OnLocalPlayerQuestsUpdated);
        bus->AddListener(this, &QuestSection::OnLiveServiceQuestsUpdated);
    }
}

void QuestSection::OnDestroy() {
    UIComponentOf<QuestSectionFlags>::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) {
            bus->RemoveListener(this, &QuestSection::OnLocalPlayerQuestsUpdated);
            bus->RemoveListener(this, &QuestSection::OnLiveServiceQuestsUpdated);
        }
}

void QuestSection::OnUpdate() {
    // Set on each update, even when nothing is dirty, so that the time left keeps counting down.
    if (ui::Text* line = sectionTimerDescriptionText.Get()) line->SetText(TimerLine());
    // Rows let go by the last redraw left the layout only once hidden: lay out again without them.
    if (rowsLeaving && LeavingRowsGone()) {
        rowsLeaving = false;
        BuildUI();
    }
    if (!IsDirty()) return;
    // Read before MarkClean and acted on after it, because Render may mark Disable again for the
    // next update.
    const bool disable = IsDirty(QuestSectionFlags::Disable);
    const bool data = IsDirty(QuestSectionFlags::Data);
    MarkClean();
    // Quests that arrived since the section asked to hide keep it on screen.
    if (disable && quests.empty()) Hide(false);
    if (data) Render();
}

void QuestSection::Render() {
    // Without quests the section hides on the next frame.
    if (quests.empty()) {
        MarkDirty(QuestSectionFlags::Disable);
        return;
    }
    if (headerText) headerText->SetText(sectionName);
    engine::Ref<QuestSection> self(this);
    // Rows are reused by index and created only when the index reaches the end of the list. If a
    // row cannot be created the loop stops, and the quests after it get no row in this redraw.
    for (size_t i = 0; i < quests.size(); ++i) {
        if (i == questsEntries.size()) {
            engine::Transform* parent = questsContainer ? questsContainer.Get() : &GetTransform();
            auto* row = GetEngine().Instantiate<QuestEntry>(QuestEntry::kTemplate, parent);
            if (!row) break;
            // Set once at creation; the row passes in the quest it holds at click time, so reuse
            // for another quest needs no new callback.
            row->onClaim = [self](const ApiQuest& q) {
                if (QuestSection* s = self.Get()) s->OnClaimQuest(q);
            };
            questsEntries.emplace_back(row);
        }
        QuestEntry* row = questsEntries[i].Get();
        if (!row) continue;
        // Drops a Disable left from an earlier redraw; otherwise a reused row would clear its new
        // quest and hide.
        row->MarkClean();
        row->SetApiQuest(quests[i]);
        // The row handles Claimed after Data in the same update, so its redraw does not switch the
        // effect off again.
        for (int32_t id : questsClaimed)
            if (id == quests[i].id) row->MarkDirty(QuestEntryFlags::Claimed);
        if (row->IsVisible())
            row->MarkDirty(QuestEntryFlags::Data);
        else
            row->Show(false);
    }
    rowsLeaving = false;
    // With 3 quests and 5 rows, rows 3 and 4 are told to hide. They do so in their own OnUpdate,
    // so they may still be active here, and rowsLeaving makes OnUpdate lay the section out again
    // once they are gone.
    for (size_t i = quests.size(); i < questsEntries.size(); ++i)
        if (QuestEntry* row = questsEntries[i].Get()) {
            row->MarkDirty(QuestEntryFlags::Disable);
            rowsLeaving = rowsLeaving || row->GetGameObject().ActiveSelf();
        }
    // Cleared after use, so a later redraw does not start the same claim effect again.
    questsClaimed.clear();
    // The first quest's end stands for the whole section; without one the timer gets an empty
    // string.
    if (HUDTimerController* timer = sectionTimerController.Get())
        timer->SetExpiresAt(quests[0].ends ? quests[0].ends->date : std::string());
    if (ui::Text* line = sectionTimerDescriptionText.Get()) line->SetText(TimerLine());
    BuildUI();
}

bool QuestSection::LeavingRowsGone() const {
    for (size_t i = quests.size(); i < questsEntries.size(); ++i)
        if (const QuestEntry* row = questsEntries[i].Get(); row && row->GetGameObject().ActiveSelf()) return false;
    return true;
}

// A description without "{0}" is returned as it is. Without a timer the seconds are -1, and like
// any negative result that leaves the time blank. A description that cannot be formatted is shown
// raw instead of letting the error escape from OnUpdate.
std::string QuestSection::TimerLine() const {
    if (sectionTimerDescription.find("{0}") == std::string::npos) return sectionTimerDescription;
    const HUDTimerController* timer = sectionTimerController.Get();
    const int seconds = timer ? DeviceClock::SecondsUntil(timer->ExpiresAt()) : -1;
    const std::string left = seconds >= 0 ? Formatter::DurationToHumanReadable(seconds) : std::string();
    try {
        return StringFormat(sectionTimerDescription, left);
    } catch (const FormatError&) {
        return sectionTimerDescription;
    }
}

// The grid goes first, because the section's column measures the container that the grid has just
// sized.
void QuestSection::BuildUI() {
    BuildQuestEntriesUI();
    BuildQuestSectionUI();
}

namespace {
// Runs a layout pass at once instead of waiting for the engine's own. Both components are enabled
// first, as an earlier build has switched them off, and sizes are calculated before anything is
// placed. Without a layout only the fitter is enabled.
template <class Layout>
void LayOutNow(Layout* layout, ui::ContentSizeFitter* fitter) {
    if (fitter) fitter->SetEnabled(true);
    if (!layout) return;
    layout->SetEnabled(true);
    layout->CalculateLayoutInputHorizontal();
    layout->CalculateLayoutInputVertical();
    layout->SetLayoutHorizontal();
    layout->SetLayoutVertical();
    if (fitter) {
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
    }
}
}  // namespace

void QuestSection::BuildQuestEntriesUI() {
    LayOutNow(questsContainerGridLayout.Get(), questsContainerSizeFitter.Get());
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<ui::GridLayoutGroup> grid = questsContainerGridLayout;
    engine::Ref<ui::ContentSizeFitter> fitter = questsContainerSizeFitter;
    // The callback holds Refs to the components and not the section, which may be destroyed before
    // it runs.
    time->Defer([grid, fitter] {
        if (auto* f = fitter.Get()) f->SetEnabled(false);
        if (auto* g = grid.Get()) g->SetEnabled(false);
    });
}

void QuestSection::BuildQuestSectionUI() {
    LayOutNow(sectionLayout.Get(), sectionSizeFitter.Get());
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<ui::VerticalLayoutGroup> column = sectionLayout;
    engine::Ref<ui::ContentSizeFitter> fitter = sectionSizeFitter;
    // The second Defer is queued from inside the first, which keeps the column enabled for longer
    // than the grid inside it.
    time->Defer([column, fitter] {
        TimeManager* later = TimeManager::Instance();
        if (!later) return;
        later->Defer([column, fitter] {
            if (auto* f = fitter.Get()) f->SetEnabled(false);
            if (auto* c = column.Get()) c->SetEnabled(false);
        });
    });
}

void QuestSection::OnShowing() { MarkDirty(QuestSectionFlags::Data); }

// Replaces the whole list, so pointers from FindQuest and references into Quests() no longer hold.
// An empty list makes the section hide.
void QuestSection::SetQuests(std::vector<ApiQuest> list) {
    quests = std::move(list);
    MarkDirty(QuestSectionFlags::Data);
}

// Neither setter marks the section dirty: a new name waits for the next Render, while a new
// description shows on the next update, which rebuilds the timer line.
void QuestSection::SetSectionName(std::string name) { sectionName = std::move(name); }
void QuestSection::SetTimerDescription(std::string description) { sectionTimerDescription = std::move(description); }

// Returns null for an unknown id; the pointer leads into the section's own list and lasts only
// until that list changes.
const ApiQuest* QuestSection::FindQuest(int32_t questId) const {
    for (const auto& q : quests)
        if (q.id == questId) return &q;
    return nullptr;
}

// Changes the first quest with this id and ignores ids the section does not hold, so one section
// can hear updates meant for another.
void QuestSection::UpdateQuest(int32_t questId, int32_t value, bool isCompleted, bool hasClaimed) {
    for (auto& q : quests) {
        if (q.id != questId) continue;
        if (hasClaimed) questsClaimed.push_back(questId);
        // A quest without progress so far gets a record of its own; the user id keeps its default
        // when there is no user service.
        if (!q.personal) {
            ApiUserQuest personal;
            personal.quest_id = questId;
            if (UserService* users = UserService::Instance()) personal.user_id = users->GetUserId();
            q.personal = personal;
        }
        q.personal->value = value;
        q.personal->is_completed = isCompleted;
        q.personal->has_claimed = hasClaimed;
        return;
    }
}

void QuestSection::OnLocalPlayerQuestsUpdated(const LocalPlayerQuestUpdatedEvent& e) {
    UpdateQuest(e.questId, e.value, e.isCompleted, e.hasClaimed);
    MarkDirty(QuestSectionFlags::Data);
}

// Refreshes quests already listed and neither adds nor removes any. Only mode "Any" takes the
// service's copy; the others keep the progress that the local player's updates have given them.
void QuestSection::OnLiveServiceQuestsUpdated(const LiveServiceQuestsUpdatedEvent& e) {
    if (!e.quests || quests.empty()) return;
    for (auto& q : quests) {
        if (q.mode != "Any") continue;
        for (const auto& fresh : *e.quests)
            if (fresh.id == q.id) {
                // Replaces the whole record, personal progress included.
                q = fresh;
                break;
            }
    }
    MarkDirty(QuestSectionFlags::Data);
}

bool QuestSection::OnClaimQuest(const ApiQuest& quest) {
    // The section's own copy carries the latest progress.
    const ApiQuest* own = FindQuest(quest.id);
    const ApiQuest& q = own ? *own : quest;
    // Checked on the section's own copy, so a click on a row that is not yet redrawn cannot claim
    // again once the claim has been recorded.
    if (!q.personal || !q.personal->is_completed || q.personal->has_claimed) return false;
    if (q.mode == "Any") {
        if (!ClaimThroughBackend(q)) return false;
    } else {
        if (!GameRunner::Exists()) return false;
        EventManager* bus = EventManager::Instance();
        if (!bus) return false;
        GamePlayerClaimQuestRewardsEvent e;
        e.questId = q.id;
        bus->Trigger(e);
    }
    // The haptic marks a request that went out, not a granted reward; the answer comes later.
    PlayHaptic(haptics::HapticType::Success);
    return true;
}

// True means the request was sent. The callbacks capture nothing from the section and look their
// services up again, so the answer can arrive after the popup is gone. The returned user is stored
// before the rewards popup is requested, and an answer without rewards opens none.
bool QuestSection::ClaimThroughBackend(const ApiQuest& quest) {
    UserService* users = UserService::Instance();
    if (!users || !users->IsLoggedIn()) return false;
    ApiService* api = ApiService::Instance();
    if (!api) return false;
    api->ClaimQuest(
        users->GetUserKey(), quest.id,
        [](const ApiClaimQuestResponse& answer) {
            if (answer.user)
                if (UserService* u = UserService::Instance()) u->SetUser(*answer.user, true);
            if (answer.rewards.empty()) return;
            if (EventManager* bus = EventManager::Instance()) {
                ShowRewardsEvent e;
                e.popupType = PopupType::ShowRewards;
                e.rewardsToShow = answer.rewards;
                bus->Trigger(e);
            }
        },
        [](const ApiError& error) {
            Logger::Error("Unable to claim quest: {0}", error.message);
            if (PopupMessageService* toasts = PopupMessageService::Instance())
                toasts->ShowError("An error ocurred while claiming quest");
        });
    return true;
}
