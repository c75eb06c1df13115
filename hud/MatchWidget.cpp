#include "hud/MatchWidget.h"

#include "match/GamePlayer.h"
#include "match/GameRunner.h"

void MatchWidget::OnInit() {
    CinematicWidget::OnInit();
    ResetDummies();
}

void MatchWidget::Show(bool skipAnimation) {
    CinematicWidget::Show(skipAnimation);
    RevealDummies();
}

void MatchWidget::Hide(bool skipAnimation) {
    CinematicWidget::Hide(skipAnimation);
    ResetDummies();
}

void MatchWidget::RevealDummies() {
    for (int i = 0; i < playersToShow && i < static_cast<int>(playerBodies.size()); ++i)
        if (engine::GameObject* body = playerBodies[i].Get()) body->SetActive(true);
    OnRevealDummies();
}

void MatchWidget::ResetDummies() {
    for (auto& body : playerBodies)
        if (engine::GameObject* g = body.Get()) g->SetActive(false);
    OnResetDummies();
}

void MatchWidget::SetDummieOutfit(const GamePlayer& player, int index) {
    if (index < 0 || index >= static_cast<int>(playerBodyImages.size())) return;
    if (ui::Image* image = playerBodyImages[index].Get()) image->color = player.color;
}

void MatchWidget::SetDummieName(int playerIndex, const std::string& playerName) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerNameEntries.size())) return;
    if (ui::Text* label = playerNameEntries[playerIndex].Get()) label->SetText(playerName);
}

void MatchWidget::SetDummiesNamesAndOutfit(const std::vector<uint8_t>& ids) {
    int behind = 0;
    for (uint8_t id : ids) {
        auto it = gamePlayers.find(id);
        if (it == gamePlayers.end() || !it->second) continue;
        const int index = ShouldSetFirstDummy(id) ? 0 : ++behind;
        SetDummieOutfit(*it->second, index);
        SetDummieName(index, it->second->name);
    }
}

bool MatchWidget::ShouldSetFirstDummy(uint8_t playerId) {
    const GamePlayer* local = LocalPlayer();
    return local && local->id == playerId;
}

void MatchWidget::TakeRunnerPlayers() {
    gamePlayers.clear();
    if (GameRunner* runner = GameRunner::Current()) gamePlayers = runner->Players();
}

const GamePlayer* MatchWidget::LocalPlayer() const {
    GameRunner* runner = GameRunner::Current();
    return runner ? runner->localPlayer.Get() : nullptr;
}
