/*
 * Runs the queue of received rewards. SetPopup replaces the queue, OnOpen announces the reveal,
 * shows the first reward and starts the looping sound, and the OK button or a panel's skip moves
 * currentRewardIndex on. DisplayItem picks the panel by reward type or item category, fills it and
 * hides the others. A pack's contents come back through onSuccess and join the queue behind it.
 * Pressing OK on the last reward closes the popup and announces the end.
 */
#include "meta/ShowRewardsPopup.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "meta/HUDCosmeticReward.h"
#include "meta/HUDCurrencyReward.h"
#include "meta/HUDEmoteReward.h"
#include "meta/HUDPackReward.h"
#include "meta/HUDPetReward.h"
#include "ui/Layout.h"
#include "online/ShopService.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupMessageService.h"

void ShowRewardsPopup::OnInit() {
    UIPopupOf<ShowRewardsEvent>::OnInit();
    // Cleared first so that a repeated OnInit does not list the panels twice.
    hUDRewards.clear();
    engine::Ref<ShowRewardsPopup> self(this);
    if (engine::GameObject* container = layout::FindObject(GetTransform(), "RewardsContainer"))
        for (HUDReward* panel : container->GetComponentsInChildren<HUDReward>(true)) {
            // The callbacks hold a Ref, so a panel that outlives the popup calls nothing.
            panel->onSkip = [self] {
                if (ShowRewardsPopup* p = self.Get()) p->OnSkipReward();
            };
            panel->onEquip = [self] {
                if (ShowRewardsPopup* p = self.Get()) p->EquipReward();
            };
            hUDRewards.emplace_back(panel);
        }
    if (UIComponent* holder = confirmationUIComponent.Get())
        if ((confirmationButton = holder->GetGameObject().GetComponentInChildren<ui::Button>(true)))
            confirmationButton->onClick.AddListener([self] {
                if (ShowRewardsPopup* p = self.Get()) p->OnTriggerNextReward();
            });
}

void ShowRewardsPopup::SetPopup(const ShowRewardsEvent& e) {
    rewards.clear();
    // Reset together with the queue and before AddRewards, so the new batch starts at index 0.
    currentRewardIndex = 0;
    if (e.rewardsToShow.empty()) {
        if (IsVisible()) Hide(true);
        return;
    }
    AddRewards(e.rewardsToShow);
}

void ShowRewardsPopup::Show(bool skipAnimation) {
    // Nothing queued: the popup stays closed for this request.
    if (rewards.empty()) return;
    UIPopupOf<ShowRewardsEvent>::Show(skipAnimation);
}

void ShowRewardsPopup::AddRewards(const std::vector<ApiUserReward>& list) {
    // The sort key is the position in rewardsPreferences: item 0, coins 1, gems 2, pack 3. A type
    // not listed gets -1 and sorts ahead of them all.
    auto key = [this](const ApiUserReward& r) {
        auto it = std::find(rewardsPreferences.begin(), rewardsPreferences.end(), r.type);
        return it == rewardsPreferences.end() ? -1 : static_cast<int>(it - rewardsPreferences.begin());
    };
    std::vector<ApiUserReward> batch = list;
    // A stable sort keeps rewards of one kind in the order they were received.
    std::stable_sort(batch.begin(), batch.end(),
                     [&](const ApiUserReward& a, const ApiUserReward& b) { return key(a) < key(b); });
    // With five rewards and the third on screen (index 2) the batch goes in at 3; with the last on
    // screen it goes at the end.
    const size_t at = rewards.empty() ? 0 : std::min<size_t>(currentRewardIndex + 1, rewards.size());
    // With 250 queued there is room for 6, and a longer batch loses its tail after sorting, so
    // packs go first. The limit of 256 also keeps the last index at 255, the most a uint8_t holds.
    const size_t room = kMaxRewards - std::min(kMaxRewards, rewards.size());
    if (batch.size() > room) batch.resize(room);
    rewards.insert(rewards.begin() + static_cast<std::ptrdiff_t>(at), batch.begin(), batch.end());
}

void ShowRewardsPopup::OnOpen() {
    UIPopupOf<ShowRewardsEvent>::OnOpen();
    ShowRewardsUpdatedEvent shown;
    shown.isShowingRewards = true;
    RaiseEvent(shown);
    DisplayItem();
    // Ends a loop still running from an earlier opening before its handle is overwritten.
    StopLoop();
    if (AudioManager* audio = AudioManager::Instance())
        rewardsLoopSource = audio->PlayLooping("Sounds/UI/Shop/SFX_BuyChestLoop", AudioType::Effect, 0.6f);
}

void ShowRewardsPopup::StopLoop() {
    if (!rewardsLoopSource) return;
    if (Singleton<AudioManager>::HasInstance())
        if (AudioManager* audio = AudioManager::Instance()) audio->Stop(rewardsLoopSource.Get());
    // Cleared even when there is no audio manager, so a later StopLoop returns at once.
    rewardsLoopSource = nullptr;
}

void ShowRewardsPopup::OnClose() {
    UIPopupOf<ShowRewardsEvent>::OnClose();
    StopLoop();
}

void ShowRewardsPopup::OnDisable() {
    UIPopupOf<ShowRewardsEvent>::OnDisable();
    // Covers a popup disabled without OnClose; after a normal close this does nothing.
    StopLoop();
}

const ApiUserReward* ShowRewardsPopup::CurrentReward() const {
    return currentRewardIndex < rewards.size() ? &rewards[currentRewardIndex] : nullptr;
}

void ShowRewardsPopup::DisplayItem() {
    const ApiUserReward* current = CurrentReward();
    if (!current) return;
    // A copy, since current points into rewards and an AddRewards meanwhile could reallocate it.
    const ApiUserReward reward = *current;
    SetOKButton(false, false);
    if (reward.type == "gems" || reward.type == "coins") {
        // The cast gives both branches a common pointer type, which the conditional operator
        // needs.
        HUDCurrencyReward* panel = reward.type == "gems"
                                       ? static_cast<HUDCurrencyReward*>(GetHUDReward<HUDGemsReward>())
                                       : GetHUDReward<HUDGoldReward>();
        if (panel) panel->SetQuantity(reward.quantity);
        if (reward.type == "gems")
            SetActiveHUDReward<HUDGemsReward>();
        else
            SetActiveHUDReward<HUDGoldReward>();
        return;
    }
    if (reward.type == "pack") {
        if (HUDPackReward* panel = GetHUDReward<HUDPackReward>()) {
            panel->SetPackId(reward.packId);
            panel->SetPackSku(reward.packSku);
            engine::Ref<ShowRewardsPopup> self(this);
            panel->onSuccess = [self](const std::vector<ApiUserReward>& contents) {
                if (ShowRewardsPopup* p = self.Get()) p->AddRewards(contents);
            };
        }
        SetActiveHUDReward<HUDPackReward>();
        // OK is hidden while the pack is on screen; moving on through ShowNextReward brings it
        // back.
        SetOKButton(true, true);
        return;
    }
    ShopService* shop = ShopService::Instance();
    auto item = shop ? shop->GetItem(reward.itemId) : nullptr;
    if (!item && shop) item = shop->GetItemBySku(reward.itemSku);
    if (!item) {
        // An item the shop does not know is passed over; if it was the last, only the OK button is
        // left to press.
        ShowNextReward();
        return;
    }
    auto show = [&](auto* panel, auto activate) {
        if (panel) panel->SetShopItem(*item);
        activate();
    };
    if (item->category == "Cosmetic")
        show(GetHUDReward<HUDCosmeticReward>(), [this] { SetActiveHUDReward<HUDCosmeticReward>(); });
    else if (item->category == "Pet")
        show(GetHUDReward<HUDPetReward>(), [this] { SetActiveHUDReward<HUDPetReward>(); });
    else if (item->category == "Dance")
        show(GetHUDReward<HUDEmoteReward>(), [this] { SetActiveHUDReward<HUDEmoteReward>(); });
}

void ShowRewardsPopup::ShowNextReward() {
    // At index 255 the sum is 256, not below a full queue, so the index never wraps.
    if (static_cast<size_t>(currentRewardIndex) + 1 < rewards.size()) {
        ++currentRewardIndex;
        DisplayItem();
        return;
    }
    SetOKButton(false, false);
}

void ShowRewardsPopup::OnTriggerNextReward() {
    if (static_cast<size_t>(currentRewardIndex) + 1 < rewards.size()) {
        ShowNextReward();
        return;
    }
    // The end is announced last, after the panels and the popup have been told to hide.
    HideAllHUDRewards();
    Hide(false);
    ShowRewardsUpdatedEvent done;
    done.isShowingRewards = false;
    RaiseEvent(done);
}

void ShowRewardsPopup::EquipReward() {
    for (const auto& r : hUDRewards) {
        HUDReward* panel = r.Get();
        // Only the first visible panel is tried, and the message reports its result either way.
        if (!panel || !panel->IsVisible()) continue;
        const bool equipped = panel->TryEquipReward();
        if (PopupMessageService* toasts = PopupMessageService::Instance())
            toasts->ShowMessage(TranslateOrKey(equipped ? "item_equipped" : "fail_item_equipped"));
        return;
    }
}

void ShowRewardsPopup::HideAllHUDRewards() {
    for (const auto& r : hUDRewards)
        if (HUDReward* panel = r.Get())
            if (panel->IsVisible()) panel->Hide(false);
}

void ShowRewardsPopup::SetOKButton(bool hide, bool skipAnimation) {
    // Turned off before hiding, so a press during the hide animation does not count. Showing
    // ignores skipAnimation.
    if (confirmationButton) confirmationButton->interactable = !hide;
    if (UIComponent* holder = confirmationUIComponent.Get()) {
        if (hide)
            holder->Hide(skipAnimation);
        else
            holder->Show(false);
    }
}
