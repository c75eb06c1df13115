#include "hud/PlayerMurderedCinematicWidget.h"

#include "core/EventManager.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"

void PlayerMurderedCinematicWidget::OnInit() {
    CinematicWidget::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &PlayerMurderedCinematicWidget::OnPlayerMurdered);
}

void PlayerMurderedCinematicWidget::OnDestroy() {
    CinematicWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &PlayerMurderedCinematicWidget::OnPlayerMurdered);
}

static void Dress(const GamePlayer& p, const engine::Ref<ui::Image>& body, const engine::Ref<ui::Text>& name) {
    if (ui::Image* image = body.Get()) image->color = p.color;
    if (ui::Text* label = name.Get()) label->SetText(p.name);
}

void PlayerMurderedCinematicWidget::OnPlayerMurdered(const GamePlayerMurderedEvent& e) {
    if (e.killType != GameMurderType::Player) return;
    GameRunner* runner = GameRunner::Current();
    const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local || local->id != e.targetId) return;
    const auto& players = runner->Players();
    if (auto it = players.find(e.playerId); it != players.end() && it->second) Dress(*it->second, killerBody, killerName);
    if (auto it = players.find(e.targetId); it != players.end() && it->second)
        Dress(*it->second, murderedBody, murderedName);
    Queue(0);
}
