/*
 * Decides which action buttons the local player sees during a round. Events about the local
 * player's state and vent lead to UpdateButtons, which reads the current runner, player view and
 * mode handler afresh and shows or hides each button, so no copy of the role is kept here. The
 * task bar is filled when the panel is shown and reset when a round ends. Listeners added in
 * OnInit are removed in OnDestroy.
 */
#include "hud/HUDStateInGameWidget.h"

#include "core/EventManager.h"
#include "hud/HUDBlindButton.h"
#include "hud/HUDKillButton.h"
#include "hud/HUDReportButton.h"
#include "hud/HUDSabotageButton.h"
#include "hud/HUDTaskCompletion.h"
#include "hud/HUDUseButton.h"
#include "hud/UiHUDGameTimer.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "ui/PopupEvents.h"

namespace {
// Accepts null, so a panel that lacks one of the buttons still updates the others.
void Set(UIComponent* c, bool shown) {
    if (!c) return;
    if (shown)
        c->Show(false);
    else
        c->Hide(false);
}
}  // namespace

void HUDStateInGameWidget::OnInit() {
    HUDStateWidget::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDStateInGameWidget::OnGameRoundEnded);
        events->AddListener(this, &HUDStateInGameWidget::OnGamePlayerStateUpdated);
        events->AddListener(this, &HUDStateInGameWidget::OnHideAll);
        events->AddListener(this, &HUDStateInGameWidget::OnVentIdUpdated);
    }
}

void HUDStateInGameWidget::OnDestroy() {
    HUDStateWidget::OnDestroy();
    // HasInstance is asked before Instance, so teardown stops here once the event manager is gone.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDStateInGameWidget::OnGameRoundEnded);
        events->RemoveListener(this, &HUDStateInGameWidget::OnGamePlayerStateUpdated);
        events->RemoveListener(this, &HUDStateInGameWidget::OnHideAll);
        events->RemoveListener(this, &HUDStateInGameWidget::OnVentIdUpdated);
    }
}

void HUDStateInGameWidget::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    if (HUDTaskCompletion* bar = taskBarProgress.Get()) bar->SetTaskBarValues();
    if (UiHUDGameTimer* t = timerGamer.Get()) t->Show(false);
}

void HUDStateInGameWidget::OnGameRoundEnded(const GameRoundEndedEvent&) {
    if (HUDTaskCompletion* bar = taskBarProgress.Get()) bar->OnReset();
}

void HUDStateInGameWidget::OnGamePlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent&) { UpdateButtons(); }

void HUDStateInGameWidget::OnHideAll(const GameHideAllPopupsEvent&) {
    if (IsVisible()) Hide(false);
}

// Other players' vent changes are ignored because the buttons depend only on the local player's
// vent.
void HUDStateInGameWidget::OnVentIdUpdated(const OnVentIdUpdatedEvent& e) {
    if (e.isLocalPlayer) UpdateButtons();
}

void HUDStateInGameWidget::UpdateButtons() {
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    IModeHandler* mode = runner ? runner->LocalModeHandler() : nullptr;
    // Without a local player or a mode handler there is nothing to decide by, so the buttons stay
    // as they are.
    if (!local || !mode) return;
    Set(useButton.Get(), true);
    // Death is tested before any role, so no later branch can bring these three buttons back. The
    // sabotage button is not touched and keeps the state it had.
    if (local.IsDead()) {
        Set(reportButton.Get(), false);
        Set(killButton.Get(), false);
        Set(blindButton.Get(), false);
        return;
    }
    if (local.IsTurncloak()) {
        Set(sabotageButton.Get(), mode->DoesSupportSabotages());
        Set(blindButton.Get(), mode->DoesSupportBlinds());
        // Vent id 0 means the player is outside a vent; inside one, reporting and killing are
        // hidden.
        if (local.InVentId() != 0) {
            Set(reportButton.Get(), false);
            Set(killButton.Get(), false);
        } else {
            Set(reportButton.Get(), mode->DoesSupportMeetings());
            Set(killButton.Get(), mode->DoesSupportMurder());
        }
    } else {
        Set(killButton.Get(), false);
        Set(sabotageButton.Get(), false);
        Set(blindButton.Get(), false);
        Set(reportButton.Get(), mode->DoesSupportMeetings());
    }
    // The sheriff's rule comes last because it overrides the branch above: a sheriff who is no
    // turncloak has the kill button hidden there and shown again here if the mode supports murder.
    if (local.IsSheriff()) {
        Set(reportButton.Get(), mode->DoesSupportMeetings());
        Set(killButton.Get(), mode->DoesSupportMurder());
    }
}
