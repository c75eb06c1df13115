/*
 * Draws one leaderboard row from the stored position and player. OnInit looks up the three labels
 * by name, and Render fills them, taking the name from the current GameRunner's player list but
 * the count from the stored entry. Nothing redraws by itself, so Render has to be called after the
 * data changes.
 */
#include "fishing/HUDLeaderboardEntry.h"

#include <string>

#include "core/TransformExtensions.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void HUDLeaderboardEntry::OnInit() {
    UIComponent::OnInit();
    auto text = [this](const char* name) {
        // A label that is not found stays null and Render skips it.
        auto* t = TransformExtensions::FindRecursive(&GetTransform(), name);
        return engine::Ref<ui::Text>(t ? t->GetGameObject().GetComponent<ui::Text>() : nullptr);
    };
    rankText_ = text("PlayerRankLabel");
    playerNameText_ = text("PlayerNameLabel");
    valueText_ = text("ValueLabel");
}

bool HUDLeaderboardEntry::IsLocalPlayer(uint8_t playerId) {
    const LocalPlayerView local = LocalPlayerView::Current();
    return local && local.Id() == playerId;
}

void HUDLeaderboardEntry::Render() {
    auto* runner = GameRunner::Current();
    // Without a running match there are no names to look up, so the row hides at once.
    if (!runner) {
        Hide(true);
        return;
    }
    const auto& players = runner->Players();
    auto found = players.find(leaderboardPlayer.playerId);
    GamePlayer* player = found != players.end() ? found->second.Get() : nullptr;
    // Until the player is listed and hasUpdatedConfig is set, the row shows "..." for the name;
    // rank and count are still drawn.
    const bool known = player && player->hasUpdatedConfig;
    const engine::Color c = IsLocalPlayer(leaderboardPlayer.playerId) ? isLocalPlayerColor : engine::Color::White();
    for (ui::Text* t : {rankText_.Get(), playerNameText_.Get(), valueText_.Get()})
        if (t)
            LocalizedTextExtensions::UpdateLocalizedFontMaterial(*t, FontTargetType::DefaultUI,
                                                                 FontMaterialType::PrincipalColorStroke);
    if (auto* t = rankText_.Get()) {
        t->SetText(std::to_string(leaderboardPosition) + ".");
        t->color = c;
    }
    if (auto* t = playerNameText_.Get()) {
        t->SetText(known ? player->name : "...");
        t->color = c;
    }
    if (auto* t = valueText_.Get()) {
        t->SetText(std::to_string(leaderboardPlayer.fishCaught));
        t->color = c;
    }
}
