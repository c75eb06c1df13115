/*
 * Builds the reward grid and runs the claim. A reward list arrives from the deferred read of the
 * user service or by event; either way it fills dailyRewards and the schedule, and
 * RenderDailyRewards gives the entries their states, which they draw on their own update. Every
 * frame the screen checks the schedule against the clock to switch between claim button and
 * countdown and to unlock the next entry when its time comes. A claim goes to the API; on success
 * the stored list is advanced and a rewards popup requested, on failure the entry and button
 * become ready again.
 */
#include "meta/DailyRewardsScreen.h"

#include <algorithm>
#include <cctype>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/localization/LocalizationService.h"
#include "meta/DailyRewardEntries.h"
#include "ui/Layout.h"
#include "online/ApiService.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "ui/PopupRequests.h"

void DailyRewardsScreen::OnInit() {
    UIWidget::OnInit();
    engine::Transform& t = GetTransform();
    claimButton = layout::FindButton(t, "ClaimButton");
    if (claimButton) buttonScalingAnimation = claimButton->GetGameObject().GetComponent<ScaleBreathingAnimation>();
    claimTimer = layout::FindObject(t, "ClaimTimer");
    if (claimTimer) claimTimerLabel = layout::FindText(claimTimer->GetTransform(), "ClaimTimerLabel");
    if (engine::GameObject* grid = layout::FindObject(t, "DailyRewardsGrid")) rewardsContainer = &grid->GetTransform();
    engine::Ref<DailyRewardsScreen> self(this);
    if (claimButton)
        claimButton->onClick.AddListener([self] {
            if (DailyRewardsScreen* s = self.Get()) s->OnClaimButtonPressed();
        });
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(this, &DailyRewardsScreen::OnClaimableRewardsUpdated);
    // Picks up rewards that the user service already holds, without waiting for an event. The Ref
    // covers a screen destroyed before the callback runs.
    if (TimeManager* time = TimeManager::Instance())
        time->Defer([self] {
            if (DailyRewardsScreen* s = self.Get()) s->TakeFromUserService();
        });
}

void DailyRewardsScreen::OnDestroy() {
    UIWidget::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &DailyRewardsScreen::OnClaimableRewardsUpdated);
}

void DailyRewardsScreen::Show(bool skipAnimation) { UIWidget::Show(skipAnimation); }

void DailyRewardsScreen::TakeFromUserService() {
    UserService* users = UserService::Instance();
    if (!users || !users->IsLoggedIn() || !users->GetClaimableRewards()) return;
    auto list = *users->GetClaimableRewards();
    if (ApiUserClaimableReward* entry = DailyRewardsSchedule::Find(list)) {
        dailyRewards = *entry;
        hasRewards = true;
        schedule.Take(dailyRewards);
        RenderDailyRewards();
    }
}

void DailyRewardsScreen::OnClaimableRewardsUpdated(const UserClaimableRewardsUpdatedEvent& e) {
    if (!e.claimableRewards) return;
    auto list = *e.claimableRewards;
    ApiUserClaimableReward* entry = DailyRewardsSchedule::Find(list);
    if (!entry) return;
    // Must run before the render, which appends to dailyRewardsEntries; otherwise the old entries
    // would stay in front of the new ones and the indexes would no longer match the rewards.
    PutInPoolCreatedEntries();
    dailyRewards = *entry;
    hasRewards = true;
    schedule.Take(dailyRewards);
    RenderDailyRewards();
}

// Names the pool an entry belongs to: "gems" stays "gems", a cosmetic reward whose shop item has
// category "Pet" gives "pet", and one without a shop item gives "cosmetic". CreateEntry chooses
// the class from the same fields, so change both together.
std::string DailyRewardsScreen::GetEntryKeyForReward(const ApiUserReward& reward) {
    if (reward.type != "cosmetic") return reward.type;
    ShopService* shop = ShopService::Instance();
    auto item = shop ? shop->GetItemBySku(reward.itemSku) : nullptr;
    if (!item) return "cosmetic";
    std::string key = item->category;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

DailyRewardEntry* DailyRewardsScreen::GetEntry(const ApiUserReward& reward) {
    auto& pool = dailyRewardsEntriesPool[GetEntryKeyForReward(reward)];
    // Pooled Refs can outlive their entries, so dead ones are dropped until a live one turns up;
    // an empty pool leads to a new entry.
    while (!pool.empty()) {
        engine::Ref<DailyRewardEntry> entry = pool.back();
        pool.pop_back();
        if (entry) return entry.Get();
    }
    return CreateEntry(reward);
}

namespace {
template <class T>
DailyRewardEntry* AddKind(engine::GameObject& g, engine::Color swatch) {
    auto* entry = g.AddComponent<T>();
    // Initialised at once, so that a grid drawn while the screen is hidden keeps its states.
    entry->Init();
    // The tint stays until SetSprite finds a picture and turns the image white.
    if (entry->entryImage) entry->entryImage->color = swatch;
    return entry;
}
}  // namespace

DailyRewardEntry* DailyRewardsScreen::CreateEntry(const ApiUserReward& reward) {
    engine::Transform* parent = rewardsContainer ? rewardsContainer.Get() : &GetTransform();
    engine::GameObject* g = GetEngine().Instantiate(kEntryTemplate, parent);
    if (!g) return nullptr;
    if (reward.type == "gems") return AddKind<DailyRewardCurrencyEntry>(*g, {0.35f, 0.75f, 0.9f, 1});
    if (reward.type == "coins") return AddKind<DailyRewardCurrencyEntry>(*g, {0.95f, 0.8f, 0.3f, 1});
    if (reward.type == "pack") return AddKind<DailyRewardPackEntry>(*g, {0.55f, 0.35f, 0.75f, 1});
    ShopService* shop = ShopService::Instance();
    auto item = shop ? shop->GetItemBySku(reward.itemSku) : nullptr;
    const engine::Color itemSwatch{0.85f, 0.85f, 0.9f, 1};
    if (!item || item->category == "Cosmetic") return AddKind<DailyRewardCosmeticEntry>(*g, itemSwatch);
    if (item->category == "Pet") return AddKind<DailyRewardPetEntry>(*g, itemSwatch);
    // An item category other than "Cosmetic" and "Pet" ends up as a dance.
    return AddKind<DailyRewardDanceEntry>(*g, itemSwatch);
}

void DailyRewardsScreen::PutInPoolCreatedEntries() {
    for (const auto& entry : dailyRewardsEntries)
        if (DailyRewardEntry* e = entry.Get()) {
            // Filed under the reward the entry last showed, not under the new list.
            dailyRewardsEntriesPool[GetEntryKeyForReward(e->GetRewardData())].push_back(entry);
            // Pooled entries wait hidden until a render takes them again.
            e->GetGameObject().SetActive(false);
        }
    dailyRewardsEntries.clear();
}

void DailyRewardsScreen::RenderDailyRewards() {
    const int next = dailyRewards.next_reward_index;
    // Read once, so that the entries of one render agree on whether the reward is due.
    const bool due = schedule.IsDue();
    engine::Ref<DailyRewardsScreen> self(this);
    for (size_t i = 0; i < dailyRewards.rewards.size(); ++i) {
        const ApiUserReward& reward = dailyRewards.rewards[i];
        DailyRewardEntry* entry = GetEntry(reward);
        if (!entry) continue;
        entry->GetGameObject().SetActive(true);
        entry->SetRewardData(reward);
        entry->SetIndex(static_cast<int>(i));
        // A reused entry may still carry flags of its former state; clearing them keeps two looks
        // from being applied in one update.
        entry->MarkClean();
        entry->MarkDirty(DailyRewardFlags::Data);
        const int at = static_cast<int>(i);
        auto state = [&](DailyRewardFlags s) {
            entry->SetCurrentState(s);
            entry->MarkDirty(s);
        };
        // With next at 2 and the time reached, entries 0 and 1 are claimed, 2 is ready, 3 shows
        // "tomorrow" and the rest are locked. Before that time 2 shows "tomorrow" and those from 3
        // on are locked.
        if (at < next)
            state(DailyRewardFlags::Claimed);
        else if (at == next)
            state(due ? DailyRewardFlags::ReadyToClaim : DailyRewardFlags::NextToClaim);
        else if (at == next + 1)
            state(due ? DailyRewardFlags::NextToClaim : DailyRewardFlags::Locked);
        else
            state(DailyRewardFlags::Locked);
        // Pooled entries need not come back in grid order, so the place is set afresh.
        entry->GetTransform().SetSiblingIndex(static_cast<int>(i));
        // A click on an entry does the same as the claim button: it claims the schedule's next
        // reward, whichever entry was clicked.
        entry->SetOnEntryClickedAction([self] {
            if (DailyRewardsScreen* s = self.Get()) s->OnClaimButtonPressed();
        });
        dailyRewardsEntries.emplace_back(entry);
    }
    UpdateClaimButtonState();
}

void DailyRewardsScreen::ActivateButtonAndTimer(bool buttonShown, bool timerShown) {
    if (claimButton) claimButton->GetGameObject().SetActive(buttonShown);
    if (claimTimer) claimTimer->SetActive(timerShown);
}

void DailyRewardsScreen::UpdateClaimButtonState() {
    if (!hasRewards || !schedule.HasNext(RewardCount())) {
        ActivateButtonAndTimer(false, false);
        return;
    }
    // Zero still counts as waiting, as in IsDue: the button appears once the value reaches -1, and
    // until then the label counts down.
    const int left = schedule.SecondsLeft();
    if (left < 0) {
        ActivateButtonAndTimer(true, false);
        if (claimButton) claimButton->interactable = true;
        if (buttonScalingAnimation) buttonScalingAnimation->SetEnabled(true);
    } else {
        ActivateButtonAndTimer(false, true);
        if (claimTimerLabel)
            claimTimerLabel->SetText(TranslateOrKey(CLAIM_KEY) + " " + Formatter::DurationToHumanReadable(left));
    }
}

// Handles a time that runs out while the grid is on screen. It is called every frame, but the
// state checks let it mark an entry only once; without them the shake would restart on each
// update. A next entry rendered as ReadyToClaim is left alone, so it doesn't shake.
void DailyRewardsScreen::UpdateNextRewardState() {
    if (!hasRewards || !schedule.HasNext(RewardCount()) || dailyRewardsEntries.empty() || !schedule.IsDue()) return;
    // HasNext has ruled out -1, which the cast would turn into a huge index.
    const size_t next = static_cast<size_t>(schedule.nextRewardIndex);
    if (next < dailyRewardsEntries.size())
        if (DailyRewardEntry* e = dailyRewardsEntries[next].Get()) {
            const DailyRewardFlags s = e->GetCurrentState();
            if (s != DailyRewardFlags::Unlocked && s != DailyRewardFlags::ReadyToClaim) {
                e->SetCurrentState(DailyRewardFlags::Unlocked);
                e->MarkDirty(DailyRewardFlags::Data);
                e->MarkDirty(DailyRewardFlags::Unlocked);
            }
        }
    // The following entry moves from locked to "tomorrow"; after the last reward there is none to
    // move.
    if (next + 1 < dailyRewardsEntries.size())
        if (DailyRewardEntry* e = dailyRewardsEntries[next + 1].Get())
            if (e->GetCurrentState() != DailyRewardFlags::NextToClaim) {
                e->SetCurrentState(DailyRewardFlags::NextToClaim);
                e->MarkDirty(DailyRewardFlags::Data);
                e->MarkDirty(DailyRewardFlags::NextToClaim);
            }
}

void DailyRewardsScreen::OnUpdate() {
    UIWidget::OnUpdate();
    UpdateClaimButtonState();
    UpdateNextRewardState();
}

void DailyRewardsScreen::OnClaimButtonPressed() {
    UserService* users = UserService::Instance();
    if (!users || !users->IsLoggedIn() || !hasRewards || dailyRewards.rewards.empty()) return;
    // Nothing is left to claim when the index is -1 or past the last reward.
    if (schedule.nextRewardIndex == -1 || schedule.nextRewardIndex > RewardCount() - 1) return;
    const size_t next = static_cast<size_t>(schedule.nextRewardIndex);
    // The claim look starts at once, before the server answers; OnDailyRewardClaimError brings the
    // ready look back.
    if (next < dailyRewardsEntries.size())
        if (DailyRewardEntry* e = dailyRewardsEntries[next].Get()) e->OnEntryClicked();
    if (claimButton) claimButton->interactable = false;
    if (buttonScalingAnimation) buttonScalingAnimation->SetEnabled(false);
    ApiService* api = ApiService::Instance();
    if (!api) return;
    engine::Ref<DailyRewardsScreen> self(this);
    api->ClaimReward(
        users->GetUserKey(), DailyRewardsSchedule::kName,
        [self](const ApiUserRewardsClaimResponse& r) {
            if (DailyRewardsScreen* s = self.Get()) s->OnDailyRewardClaimSuccess(r);
        },
        [self](const ApiError& e) {
            if (DailyRewardsScreen* s = self.Get()) s->OnDailyRewardClaimError(e);
        });
}

void DailyRewardsScreen::OnDailyRewardClaimSuccess(const ApiUserRewardsClaimResponse& e) {
    UserService* users = UserService::Instance();
    if (!users) return;
    if (e.user) users->SetUser(*e.user, true);
    if (users->GetClaimableRewards()) {
        // Edits a copy through the pointer from Find, so the list must be stored back afterwards.
        // The index moves on by one, for example from 2 to 3, and next_at comes from the response.
        auto list = *users->GetClaimableRewards();
        if (ApiUserClaimableReward* entry = DailyRewardsSchedule::Find(list)) {
            entry->next_at = e.next_at;
            entry->next_reward_index += 1;
        }
        users->SetClaimableRewards(list);
    }
    ShowRewardsEvent shown;
    shown.popupType = PopupType::ShowRewards;
    shown.rewardsToShow = e.rewards;
    RaiseEvent(shown);
}

void DailyRewardsScreen::OnDailyRewardClaimError(const ApiError&) {
    if (claimButton) claimButton->interactable = true;
    if (buttonScalingAnimation) buttonScalingAnimation->SetEnabled(true);
    const size_t next = static_cast<size_t>(std::max(0, schedule.nextRewardIndex));
    if (next < dailyRewardsEntries.size())
        if (DailyRewardEntry* entry = dailyRewardsEntries[next].Get()) {
            // Drops flags not yet drawn, then asks for the ready look, in which UnlockEntry hides
            // the claim's check mark and the pulse starts again.
            entry->MarkClean();
            entry->SetCurrentState(DailyRewardFlags::ReadyToClaim);
            entry->MarkDirty(DailyRewardFlags::ReadyToClaim);
            if (entry->GetButton()) entry->GetButton()->interactable = true;
        }
}
