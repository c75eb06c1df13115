/*
 * Runs a game in three phases kept in isWaiting, isAnomalous and anomalyIndex. ResetTask deals
 * shuffled ingredients to the cauldrons, and each finished drag comes back through
 * CheckVictoryCondition. The last one starts the wait, which OnUpdate counts down on the timer
 * label. When it runs out, CheckAnomalyState has a random cauldron marked, and a tap on that one
 * ends the task through OnAnomalySampleFound.
 */
#include "minigames/colorkeys/CauldronTaskWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/Countdown.h"
#include "core/HapticsService.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "minigames/colorkeys/HUDCauldronItemDrag.h"
#include "minigames/colorkeys/HUDCauldronSlot.h"
#include "platform/engine/Engine.h"
#include "tasks/LocalizedPanelText.h"
#include "tasks/TaskSound.h"

// Gives null for an index past the end, an empty reference or a slot of another type, so callers
// test the result instead of the index.
HUDCauldronSlot* CauldronTaskWidget::Cauldron(size_t i) const {
    return i < keySlots.size() ? dynamic_cast<HUDCauldronSlot*>(keySlots[i].Get()) : nullptr;
}

void CauldronTaskWidget::OnSetup() {
    ColorKeysTaskWidget::OnSetup();
    // Every cauldron gets the callback, because the anomalous one is picked at random only after
    // the wait.
    for (size_t i = 0; i < keySlots.size(); ++i)
        if (auto* c = Cauldron(i)) c->OnAnomalousClicked = [this] { OnAnomalySampleFound(); };
}

void CauldronTaskWidget::OnOpen() {
    ColorKeysTaskWidget::OnOpen();
    // Covers reopening: an anomaly picked earlier is marked again, and a wait that has run out
    // goes straight on to the pick.
    CheckAnomalyState();
}

void CauldronTaskWidget::ShowTimer(bool shown) {
    if (auto* t = timerText.Get()) t->GetGameObject().SetActive(shown);
}

void CauldronTaskWidget::SetStatus(const std::string& key, std::vector<TranslationArg> args) {
    ui::Text* t = statusText.Get();
    if (!t) return;
    LocalizedTextExtensions::UpdateLocalizedFontMaterial(*t, FontTargetType::Custom3,
                                                         FontMaterialType::PrincipalColorNoStroke);
    LocalizedPanelText::Show(*t, key, std::move(args));
}

void CauldronTaskWidget::ResetTask() {
    ShowTimer(isWaiting);
    // During the wait or the anomaly phase the drags are already done, so only the pieces are
    // reset; the deal and the count stay as they are.
    if (isWaiting || isAnomalous) {
        for (size_t i = 0; i < keySlots.size(); ++i)
            if (auto* c = Cauldron(i)) c->ResetSlot();
        for (auto& k : keys)
            if (auto* item = dynamic_cast<HUDCauldronItemDrag*>(k.Get())) item->ResetCauldronItem();
        return;
    }
    SetStatus("");
    dragsCompleted = 0;
    for (size_t i = 0; i < keySlots.size(); ++i) {
        if (auto* s = keySlots[i].Get()) {
            s->SetIdAndColor({static_cast<int>(i), {0, 0, 0, 0}});
            s->ResetSlot();
        }
    }
    // A uniform random permutation of the ingredients.
    auto& random = GetEngine().GetRandom();
    std::vector<std::pair<uint32_t, CauldronItem>> keyed;
    for (const auto& c : cauldronItems) keyed.emplace_back(random.NextUInt(), c);
    // Compares the random numbers alone, as CauldronItem has no ordering of its own; equal numbers
    // keep their earlier order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) cauldronItems[i] = keyed[i].second;

    // At least 1, so the modulo below never divides by zero. With ids = 3 and six keys the ids run
    // 0, 1, 2, 0, 1, 2, and cauldron 0 asks for shuffled ingredients 0 and 3.
    const int kinds = std::max<int>(1, ids);
    for (size_t i = 0; i < keys.size(); ++i) {
        auto* item = dynamic_cast<HUDCauldronItemDrag*>(keys[i].Get());
        if (!item) continue;
        if (auto* p = keysParent.Get()) item->GetTransform().SetParent(&p->GetTransform(), true);
        item->GetTransform().SetLocalScale({1, 1, 1});
        if (auto* rt = item->GetGameObject().GetComponent<ui::RectTransform>())
            rt->SetAnchoredPosition(rt->AnchoredPosition() + engine::Vector2{0, 6});
        item->SetIdAndColor({static_cast<int>(i) % kinds, item->GetColor()});
        if (i < cauldronItems.size()) item->SetCauldronItem(cauldronItems[i]);
        item->SetMinSnapDistance(minSnapDistanceFactor);
        HUDCauldronSlot* target = nullptr;
        for (size_t s = 0; s < keySlots.size() && !target; ++s)
            if (auto* c = Cauldron(s); c && c->GetId() == item->GetId()) target = c;
        if (target && i < cauldronItems.size()) target->AddCauldronItem(cauldronItems[i]);
        item->Initialize(target, [this] { CheckVictoryCondition(); });
    }
    // Rendering waits until the loop above has given each cauldron its whole list.
    for (size_t i = 0; i < keySlots.size(); ++i)
        if (auto* c = Cauldron(i)) c->Render();
}

// Counts one finished drag per call. Reaching maxValue does not complete the task; it stores the
// start of the wait in the task state and shows the timer.
void CauldronTaskWidget::CheckVictoryCondition() {
    ++dragsCompleted;
    if (dragsCompleted == maxValue) {
        isWaiting = true;
        if (state) state->globalWaitStartedAt = Now();
        ShowTimer(true);
        SetStatus(COME_BACK_LATER);
    }
    TaskSound::Play(stepSFX);
}

void CauldronTaskWidget::OnUpdate() {
    ColorKeysTaskWidget::OnUpdate();
    if (!state || !isWaiting) return;
    const float r = state->GetRemainingGlobalWaitTime();
    if (r > 0) {
        if (auto* t = timerText.Get()) t->SetText(std::to_string(Countdown::FloorSeconds(r)));
    } else if (anomalyIndex < 0 && state->status == GameTaskActionStatus::InProgress) {
        // isWaiting is still true here, so ResetTask takes its short path and does not deal again.
        // CheckAnomalyState then clears the flag, which keeps this branch from running on the next
        // update.
        ResetTask();
        CheckAnomalyState();
    }
}

void CauldronTaskWidget::CheckAnomalyState() {
    if (anomalyIndex >= 0) {
        if (auto* c = Cauldron(static_cast<size_t>(anomalyIndex))) c->SetAnomalous();
        return;
    }
    if (!isWaiting || !state || state->status != GameTaskActionStatus::InProgress ||
        state->GetRemainingGlobalWaitTime() > 0)
        return;
    SetAnomalySample();
    SetStatus(SELECT_ANOMALY, {std::string(ANOMALY_COLOR)});
    ShowTimer(false);
}

void CauldronTaskWidget::SetAnomalySample() {
    // Cleared before the early return, so the wait ends even when there is no slot to pick.
    isWaiting = false;
    if (anomalyIndex >= 0 || keySlots.empty()) return;
    isAnomalous = true;
    anomalyIndex = GetEngine().GetRandom().Range(0, static_cast<int>(keySlots.size()));
    if (auto* c = Cauldron(static_cast<size_t>(anomalyIndex))) c->SetAnomalous();
}

void CauldronTaskWidget::OnAnomalySampleFound() {
    PlayHaptic(haptics::HapticType::LightImpact);
    // The phase fields are cleared before CompletedTask, so the next ResetTask takes the full path
    // and deals anew.
    anomalyIndex = -1;
    dragsCompleted = 0;
    isAnomalous = false;
    CompletedTask();
}
