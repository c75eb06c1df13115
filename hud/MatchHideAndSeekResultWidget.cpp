/*
 * Adds a monster body and its name label to the match result. SetAlienState switches both
 * together: off at OnInit and after Hide, on when the Turncloaks win.
 */
#include "hud/MatchHideAndSeekResultWidget.h"

#include "match/GamePlayer.h"
#include "match/GameRunnerEvents.h"

void MatchHideAndSeekResultWidget::OnInit() {
    MatchResultWidget::OnInit();
    SetAlienState(false);
}

void MatchHideAndSeekResultWidget::SetAlienState(bool state) {
    SetMonsterBodyState(alienBody.Get(), state);
    if (ui::Text* label = alienLabel.Get()) label->GetGameObject().SetActive(state);
}

void MatchHideAndSeekResultWidget::OnMatchEnd(const GameRoundEndedEvent& e) {
    MatchResultWidget::OnMatchEnd(e);
    // On a crew win the monster and label keep the hidden state set by OnInit or Hide.
    if (!e.didTurncloaksWin) return;
    SetAlienState(true);
    // The players as they were when the round started.
    if (const GamePlayer* p = FirstTurncloak())
        if (ui::Text* label = alienLabel.Get()) label->SetText(p->name);
}

void MatchHideAndSeekResultWidget::Hide(bool skipAnimation) {
    MatchResultWidget::Hide(skipAnimation);
    SetAlienState(false);
}
