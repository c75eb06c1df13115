// The minimap's player markers are drawn in each player's colour, where the player stands.
#include <gtest/gtest.h>

#include "hud/HUDMinimap.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunnerEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/FrameRegions.h"

namespace {

TEST(MinimapMarkers, TheLocalMarkerShowsThePlayersColour) {
    hudtest::GameScreen s({}, true);
    GamePlayer* ann = s.match->AddPlayer(1, "Ann", true);
    s.match->AddPlayer(2, "Bo");
    ann->color = {0.9f, 0.2f, 0.7f, 1};
    s.Configure();
    auto* map = s.e.CreateObject("Map")->AddComponent<GameMap>();
    map->id = 1;
    s.Runner().localMap = engine::Ref<GameMap>(map);
    GameMapUpdatedEvent built;
    built.map = map;
    RaiseEvent(built);
    s.State(GameState::Lobby);
    s.State(GameState::InGame);
    s.LocalState(ann);
    RaiseEvent(GameRoundStartedEvent{});
    auto* minimap = s.Find<HUDMinimap>();
    ASSERT_NE(minimap, nullptr);
    minimap->Show(false);
    s.Frames(20);
    ASSERT_EQ(minimap->players.size(), 2u);
    ui::RectTransform* marker = nullptr;
    for (const HUDMinimapPlayer& p : minimap->players)
        if (p.playerId == 1) marker = p.mainRect.Get();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->GetGameObject().ActiveInHierarchy());
    auto c = marker->GetWorldCorners();
    const int x = int((c[0].x + c[2].x) / 2), y = int((c[0].y + c[2].y) / 2);
    const render::Texture& frame = testsupport::Frame(s.e, hudtest::ScreenshotPath("game_minimap_marker.png"));
    const render::Pixel want{230, 51, 179, 255};
    EXPECT_GT(testsupport::ShareOf(frame, {x - 8, y - 8, x + 8, y + 8}, want, 10), 0.8f)
        << "the local marker in the player's colour";
}

}  // namespace
