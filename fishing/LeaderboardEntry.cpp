/*
 * Draws a row of the full leaderboard, redrawn through dirty flags. OnInit and Show mark the data
 * dirty, and the next OnUpdate renders and clears the flags. The position and player setters only
 * store their values, so after using them a caller must show the row, mark it dirty or call
 * Render.
 */
#include "fishing/LeaderboardEntry.h"

#include <string>

#include "core/localization/LocalizedTextExtensions.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "platform/ui/Text.h"
#include "ui/tweens/JumpRectTransformAnimation.h"

namespace {
ui::Text* RowText(engine::Transform& root, const char* name) {
    engine::Transform* t = root.FindBreadthFirst(name);
    return t ? t->GetGameObject().GetComponent<ui::Text>() : nullptr;
}
}  // namespace

void LeaderboardEntry::OnInit() {
    UIComponentOf<LeaderboardEntryFlags>::OnInit();
    // Starts from clean flags and marks only Data, so the first update draws the row and does not
    // hide it.
    MarkClean();
    MarkDirty(LeaderboardEntryFlags::Data);
    engine::Transform& root = GetTransform();
    playerPositionText = RowText(root, "PositionLabel");
    levelText = RowText(root, "LevelLabel");
    playerNameText = RowText(root, "PlayerNameLabel");
    playerValueText = RowText(root, "ValueLabel");
    if (auto* v = playerValueText.Get())
        playerValueJumpAnimation = v->GetGameObject().GetComponent<JumpRectTransformAnimation>();
    if (engine::Transform* c = root.FindBreadthFirst("CrownImage")) crownImage = &c->GetGameObject();
}

bool LeaderboardEntry::IsLocalPlayer(uint8_t playerId) {
    const LocalPlayerView local = LocalPlayerView::Current();
    return local && local.Id() == playerId;
}

void LeaderboardEntry::Show(bool skipAnimation) {
    UIComponentOf<LeaderboardEntryFlags>::Show(skipAnimation);
    MarkDirty(LeaderboardEntryFlags::Data);
}

void LeaderboardEntry::OnUpdate() {
    UIComponentOf<LeaderboardEntryFlags>::OnUpdate();
    if (!IsDirty()) return;
    // Disable is handled before Data, and the flags are cleared only after both had their turn.
    if (IsDirty(LeaderboardEntryFlags::Disable)) Hide(true);
    if (IsDirty(LeaderboardEntryFlags::Data)) Render();
    MarkClean();
}

void LeaderboardEntry::Render() {
    auto* runner = GameRunner::Current();
    if (!runner) {
        Hide(true);
        return;
    }
    // A ranked player who left keeps the row, unnamed.
    auto found = runner->Players().find(leaderboardPlayer.playerId);
    GamePlayer* player = found != runner->Players().end() ? found->second.Get() : nullptr;
    // A player who is missing or whose config has not arrived is drawn as "..." at level 1; the
    // count comes from the stored entry and is shown anyway.
    const bool known = player && player->hasUpdatedConfig;
    const engine::Color c = IsLocalPlayer(leaderboardPlayer.playerId) ? isLocalPlayerColor : engine::Color::White();
    for (ui::Text* t : {playerPositionText.Get(), levelText.Get(), playerNameText.Get(), playerValueText.Get()}) {
        if (!t) continue;
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*t, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorShadow);
        t->color = c;
    }
    if (auto* t = playerPositionText.Get()) {
        t->SetText(std::to_string(leaderboardPosition) + ".");
        // The crown takes the place of the number at the top: position 1 shows the crown and no
        // label, position 2 shows "2." and no crown.
        t->GetGameObject().SetActive(leaderboardPosition > 1);
    }
    if (auto* t = levelText.Get()) t->SetText(std::to_string(known ? player->fishing.fishingLevel : 1));
    if (auto* t = playerNameText.Get()) t->SetText(known ? player->name : "...");
    if (auto* t = playerValueText.Get()) t->SetText(std::to_string(leaderboardPlayer.fishCaught));
    // Compares with the count last drawn, which starts at 0, so a first render with 3 fish jumps
    // and one with none does not. Storing the count keeps later renders of the same number still.
    if (leaderboardPlayer.fishCaught != previousFishCaught) {
        if (auto* jump = playerValueJumpAnimation.Get()) jump->StartTween();
        previousFishCaught = leaderboardPlayer.fishCaught;
    }
    if (auto* crown = crownImage.Get()) crown->SetActive(leaderboardPosition == 1);
}
