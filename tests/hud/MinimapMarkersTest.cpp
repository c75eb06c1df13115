// The minimap's player markers are drawn in each player's colour, where the player stands.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/input/InputEvents.h"
#include "hud/HUDMinimap.h"
#include "match/LocalPlayerMovementHandler.h"
#include "platform/engine/Quaternion.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunnerEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/FrameRegions.h"
#include "world/LocalMapScene.h"

namespace {

// Scales each channel to 0..255 and adds 0.5 before the cast, since the cast alone would cut the
// fraction off. Bo's 0.1, 0.8 and 0.2 become 26, 204 and 51. The colour's own alpha is ignored and
// 255 put in its place.
render::Pixel Opaque(engine::Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(v * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// The centre of a minimap entry on the screen.
std::pair<int, int> Centre(ui::RectTransform* rt) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle wherever the pivot
    // is.
    auto c = rt->GetWorldCorners();
    return {int((c[0].x + c[2].x) / 2), int((c[0].y + c[2].y) / 2)};
}

// The round started on a built map of id 1, with `local` as the local player.
void StartRoundOnAMap(hudtest::GameScreen& s, GamePlayer* local) {
    s.Configure();
    LocalMapScene::Install(s.e);
    auto* map = s.e.CreateObject("Map")->AddComponent<GameMap>();
    map->id = 1;
    // The runner gets the map before the event is raised, so a handler finds the same map in the
    // event and on the runner.
    s.Runner().localMap = engine::Ref<GameMap>(map);
    GameMapUpdatedEvent built;
    built.map = map;
    RaiseEvent(built);
    s.State(GameState::Lobby);
    s.State(GameState::InGame);
    s.LocalState(local);
    RaiseEvent(GameRoundStartedEvent{});
}

TEST(MinimapMarkers, TheLocalMarkerShowsThePlayersColour) {
    hudtest::GameScreen s({}, true);
    GamePlayer* ann = s.match->AddPlayer(1, "Ann", true);
    s.match->AddPlayer(2, "Bo");
    ann->looks.color = {0.9f, 0.2f, 0.7f, 1};
    StartRoundOnAMap(s, ann);
    auto* minimap = s.Find<HUDMinimap>();
    ASSERT_NE(minimap, nullptr);
    minimap->Show(false);
    s.Frames(20);
    ASSERT_EQ(minimap->players.size(), 2u);
    // Stays null when no entry has id 1, which the assert after the loop catches before the
    // pointer is used.
    ui::RectTransform* marker = nullptr;
    for (const HUDMinimapPlayer& p : minimap->players)
        if (p.playerId == 1) marker = p.mainRect.Get();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->GetGameObject().ActiveInHierarchy());
    auto c = marker->GetWorldCorners();
    const int x = int((c[0].x + c[2].x) / 2), y = int((c[0].y + c[2].y) / 2);
    const render::Texture& frame = testsupport::Frame(s.e, hudtest::ScreenshotPath("game_minimap_marker.png"));
    // 0.9, 0.2 and 0.7 of 255 are 229.5, 51 and 178.5, rounded here to whole values.
    const render::Pixel want{230, 51, 179, 255};
    EXPECT_GT(testsupport::ShareOf(frame, {x - 8, y - 8, x + 8, y + 8}, want, 10), 0.8f)
        << "the local marker in the player's colour";
}

// On the admin map every living player's marker shows in that player's colour, and follows the
// player at the next refresh.
TEST(MinimapMarkers, AdminMarkersFollowTheirPlayersInTheirColours) {
    hudtest::GameScreen s({}, true);
    GamePlayer* ann = s.match->AddPlayer(1, "Ann", true);
    GamePlayer* bo = s.match->AddPlayer(2, "Bo");
    ann->looks.color = {0.9f, 0.2f, 0.7f, 1};
    bo->looks.color = {0.1f, 0.8f, 0.2f, 1};
    for (GamePlayer* p : {ann, bo}) p->NetworkStart();
    // Ann and Bo start 10 units apart, so that the green looked for later cannot be confused with
    // a marker lying at the same place.
    ann->movementHandler->TeleportTo({0, 0, 0}, engine::Quaternion::Identity(), true);
    bo->movementHandler->TeleportTo({-10, 0, 0}, engine::Quaternion::Identity(), true);
    StartRoundOnAMap(s, ann);
    auto* minimap = s.Find<HUDMinimap>();
    ASSERT_NE(minimap, nullptr);
    RaiseEvent(InputOpenAdminMapEvent{});
    ASSERT_TRUE(minimap->isOpenAsAdmin);
    ui::RectTransform* marker = nullptr;
    for (const HUDMinimapPlayer& p : minimap->players)
        if (p.playerId == 2) marker = p.mainRect.Get();
    ASSERT_NE(marker, nullptr);
    // Steps one frame at a time, 600 at most, and stops as soon as the condition holds. A
    // condition that is true at the start costs no frame, and a timeout returns false, so the
    // caller's assert fails rather than the test hanging.
    auto until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) s.Frames(1);
        return done();
    };
    ASSERT_TRUE(until([&] { return marker->GetGameObject().ActiveInHierarchy(); }));
    // Copies of the numbers, so they keep the old place after the marker has moved.
    const auto [x0, y0] = Centre(marker);
    const render::Pixel green = Opaque(bo->looks.color);
    EXPECT_GT(testsupport::ShareOf(testsupport::Frame(s.e), {x0 - 8, y0 - 8, x0 + 8, y0 + 8}, green, 10), 0.8f)
        << "Bo's marker in Bo's colour";
    bo->movementHandler->TeleportTo({10, 0, 0}, engine::Quaternion::Identity(), true);
    // More than 20 pixels keeps the two sampled squares apart: the old one ends at x0 + 8 and the
    // new one begins beyond x0 + 12. With less, green at the new place could be counted at the old
    // one.
    ASSERT_TRUE(until([&] { return Centre(marker).first > x0 + 20; })) << "the marker follows Bo";
    const auto [x1, y1] = Centre(marker);
    // Both shares below are read from this one frame, so they describe the same moment.
    const render::Texture& frame = testsupport::Frame(s.e, hudtest::ScreenshotPath("game_minimap_admin_markers.png"));
    EXPECT_GT(testsupport::ShareOf(frame, {x1 - 8, y1 - 8, x1 + 8, y1 + 8}, green, 10), 0.8f)
        << "drawn where Bo is now";
    EXPECT_LT(testsupport::ShareOf(frame, {x0 - 8, y0 - 8, x0 + 8, y0 + 8}, green, 10), 0.1f)
        << "and no longer where he was";
}

}  // namespace
