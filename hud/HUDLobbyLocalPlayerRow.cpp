/*
 * Refreshes the row from the local player on each update, leaving it blank until a usable name is
 * there.
 */
#include "hud/HUDLobbyLocalPlayerRow.h"

#include "core/localization/LocalizationService.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"

void HUDLobbyLocalPlayerRow::OnUpdate() {
    const LocalPlayerView local = LocalPlayerView::Current();
    const bool named = local && !local.Name().empty() && local.Name() != "...";
    const std::string text =
        named ? TranslateOrKey(kTextKey, static_cast<int>(local.Id()), local.Name()) : std::string();
    // The translation is redone on each update, but the label is touched only when the result
    // differs from the last one.
    if (text != shown_) {
        shown_ = text;
        if (ui::Text* t = label.Get()) t->SetText(text);
    }
    if (ui::Image* c = colour.Get()) c->color = named ? local.Color() : engine::Color{0, 0, 0, 0};
    if (engine::GameObject* g = crown.Get())
        if (g->ActiveSelf() != (named && local.IsLeader())) g->SetActive(named && local.IsLeader());
}
