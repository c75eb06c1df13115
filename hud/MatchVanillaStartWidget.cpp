#include "hud/MatchVanillaStartWidget.h"

#include "match/GamePlayer.h"

bool MatchVanillaStartWidget::ShouldShow() const {
    const GamePlayer* local = LocalPlayer();
    return mode == GameMode::Core && local && local->IsTurncloak() == isTurncloakWidget &&
           local->IsJester() == isJesterWidget && local->IsSheriff() == isSheriffWidget;
}

void MatchVanillaStartWidget::OnGameEventTriggered() {
    TakeRunnerPlayers();
    std::vector<uint8_t> turncloaks, jesters, sheriffs, others;
    for (const auto& [id, ref] : gamePlayers) {
        const GamePlayer* p = ref.Get();
        if (!p) continue;
        if (p->IsTurncloak()) turncloaks.push_back(id);
        if (p->IsJester()) jesters.push_back(id);
        if (p->IsSheriff())
            sheriffs.push_back(id);
        else
            others.push_back(id);
    }
    const GamePlayer* local = LocalPlayer();
    const std::vector<uint8_t>* shown = &others;
    if (local && local->IsTurncloak())
        shown = &turncloaks;
    else if (local && local->IsJester())
        shown = &jesters;
    else if (local && local->IsSheriff())
        shown = &sheriffs;
    playersToShow = static_cast<int>(shown->size());
    SetDummiesNamesAndOutfit(*shown);
}

void MatchVanillaStartWidget::SetLabelsAndSpotlights(bool state) {
    if (spotlights.empty() || playerNameEntries.empty() || playersToShow < 1) return;
    for (size_t i = 0; i < spotlights.size() && i < playerNameEntries.size() && static_cast<int>(i) < playersToShow;
         ++i) {
        if (engine::GameObject* s = spotlights[i].Get()) s->SetActive(state);
        if (ui::Text* label = playerNameEntries[i].Get()) label->GetGameObject().SetActive(state);
        if (isTurncloakWidget && i < turncloakBandanas.size())
            if (engine::GameObject* b = turncloakBandanas[i].Get()) b->SetActive(state);
    }
}

void MatchVanillaStartWidget::OnRevealDummies() {
    SetLabelsAndSpotlights(false);
    SetLabelsAndSpotlights(true);
    ui::Text* title = titleText.Get();
    if (!title) return;
    const GamePlayer* local = LocalPlayer();
    std::string text = "CREWMATE";
    if (local && local->IsTurncloak()) text = "TURNCLOAK";
    if (local && local->IsJester()) text = "JESTER";
    if (local && local->IsSheriff()) text = "SHERIFF";
    title->SetText(text);
}
