#include "hud/HUDLobbyLocalPlayerRow.h"

#include "core/localization/LocalizationService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"

void HUDLobbyLocalPlayerRow::OnUpdate() {
    GameRunner* runner = GameRunner::Current();
    const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    const bool named = local && !local->name.empty() && local->name != "...";
    const std::string text = named ? TranslateOrKey(kTextKey, static_cast<int>(local->id), local->name) : std::string();
    if (text != shown_) {
        shown_ = text;
        if (ui::Text* t = label.Get()) t->SetText(text);
    }
    if (ui::Image* c = colour.Get()) c->color = named ? local->color : engine::Color{0, 0, 0, 0};
    if (engine::GameObject* g = crown.Get())
        if (g->ActiveSelf() != (named && local->isLeader)) g->SetActive(named && local->isLeader);
}
