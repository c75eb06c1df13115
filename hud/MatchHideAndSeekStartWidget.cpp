/*
 * Fills the hide-and-seek intro: the trigger finds the first Turncloak and sets the label, and the
 * reveal and reset hooks switch the monster body on and off.
 */
#include "hud/MatchHideAndSeekStartWidget.h"

#include "core/Logger.h"
#include "core/localization/LocalizationService.h"
#include "match/GamePlayer.h"

void MatchHideAndSeekStartWidget::OnGameEventTriggered() {
    // Zero stands until a Turncloak is found, so the error path leaves no player to show.
    playersToShow = 0;
    TakeRunnerPlayers();
    const GamePlayer* alien = FirstTurncloak();
    if (!alien) {
        Logger::Error("No alien player found on Hide and Seek start cinematic...");
        return;
    }
    playersToShow = 1;
    // The Turncloak's own player gets a text without a name; the others get the name filled in.
    if (ui::Text* label = alienLabel.Get())
        label->SetText(alien->IsLocal() ? TranslateOrKey("hud_you_are_the")
                                        : TranslateOrKey("hud_run_monster_is", alien->name));
}

void MatchHideAndSeekStartWidget::OnRevealDummies() {
    // No one is dressed here: the first dummy keeps its look, the default body until it has one.
    if (!playerBodies.empty())
        if (CharacterBody* first = playerBodies.front().Get(); first && !first->CurrentBody())
            first->SetCurrentBody(DataCosmeticGender::Male, true, false);
    SetMonsterBodyState(bodyAlien.Get(), true);
}

void MatchHideAndSeekStartWidget::OnResetDummies() { SetMonsterBodyState(bodyAlien.Get(), false); }
