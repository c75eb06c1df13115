// The admin map in a round against the stand-ins, used as a person uses it: the person walks to
// the admin console and opens it with the use key. Every living player's marker shows in that
// player's colour, and a stand-in that walks has its marker carried along at the refreshes, to
// where the referee has the stand-in. Screenshots go to the build's screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "hud/HUDMinimap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/ui/RectTransform.h"
#include "tests/integration/PersonAtTheWindow.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"
#include "world/MapLayout.h"
#include "world/WorldMapTemplates.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;
using itest::LocalPlayer;
using itest::Person;
using itest::ScreenCentre;

constexpr int kPlayers = 6;

GamePlayer* PlayerOf(uint8_t id) {
    // An id the client does not know gives null, which callers must check.
    auto it = GameRunner::Current()->Players().find(id);
    return it != GameRunner::Current()->Players().end() ? it->second.Get() : nullptr;
}

TEST(PersonAdminMap, TheAdminConsoleShowsEveryLivingPlayerWhereTheRefereeHasThem) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    standin::MatchRefereeHost host;
    standin::MatchRefereeHost::Options options;
    options.standins = kPlayers - 1;
    options.gameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
    options.seed = 1;  // the person is crew
    options.rules.requiredPlayers = kPlayers;
    options.rules.taskCount = 3;
    // The long cooldowns and the ban on meetings keep the round quiet: the test counts on all six
    // players staying alive and on the map staying open.
    options.rules.murderCooldown = 600;
    options.rules.meetingLimit = 0;
    options.rules.sabotageCooldown = 600;
    std::string error;
    ASSERT_TRUE(host.Start(options, error)) << error;
    testsupport::NodeStandin gateway(
        "server.js", {"--match-port", std::to_string(host.Server().Port()), "--match-version", "1.0.0"});
    ASSERT_TRUE(gateway.Started());
    Person person(backend.Domain(), gateway.HttpBase() + "/gateway/", "person_admin_");
    ASSERT_TRUE(person.Kit().Ready());
    // This returns once all six are in the referee's match, and StartByButton once the person has
    // a role. Only then does the crew check below mean anything.
    ASSERT_TRUE(itest::JoinOwnLobby(person, host, kPlayers, error)) << error;
    ASSERT_TRUE(itest::StartByButton(person, error)) << error;
    ASSERT_FALSE(LocalPlayer()->IsTurncloak()) << "the seed makes the person crew";
    person.RunFor(6000ms);  // past the start cinematic

    // The plan gives the walkable grid and the layout gives the console's place. Both must
    // describe the same map, here plan 1 and "map-spaceship", or the walk would head for the wrong
    // spot.
    auto plans = standin::LoadMapPlans(options.gameData, std::string(CLIENT_RESOURCE_DIR) + "/Maps", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(plans.count(1));
    auto layout = WorldMapTemplates::LoadLayout(person.Engine(), "map-spaceship");
    ASSERT_TRUE(layout) << layout.Error();
    std::optional<Vector2> console;
    // The loop does not stop at a match, so with several admin consoles the last one listed is
    // used.
    for (const MapLayoutObject& o : layout.Value().objects)
        if (o.kind == MapLayoutKind::Admin) console = o.at;
    ASSERT_TRUE(console.has_value()) << "the spaceship has an admin console";
    ASSERT_TRUE(person.WalkTo(*plans.at(1)->grid, *console, 1.0f, 60s)) << "walked to the admin console";
    auto* minimap = person.Engine().FindObjectOfType<HUDMinimap>(true);
    ASSERT_NE(minimap, nullptr);
    person.TapKey("E");
    // Visibility alone would not do: the flag tells the admin map from the same widget opened in
    // another way.
    ASSERT_TRUE(person.RunUntil([&] { return minimap->IsVisible() && minimap->isOpenAsAdmin; }, 10s))
        << "the use key opens the admin map";

    // A stand-in's marker on the screen, and the minimap point of where the referee has it.
    auto marker = [&](uint8_t id) -> ui::RectTransform* {
        // Looked up by player id on every call. Null means that the player has no marker or that
        // its rectangle is gone.
        for (auto& p : minimap->players)
            if (p.playerId == id) return p.mainRect.Get();
        return nullptr;
    };
    auto refereePoint = [&](uint8_t id) {
        const net::Vector3 at = host.Players().at(id).position;
        return minimap->ConvertFromWorldToLocal({at.x, at.y, at.z});
    };
    std::map<uint8_t, Vector2> first;
    ASSERT_TRUE(person.RunUntil(
        [&] {
            // Cleared on every poll, so markers from different frames never add up to six. The
            // last, complete set stays as the starting places for the movement check below.
            first.clear();
            for (auto& p : minimap->players)
                if (ui::RectTransform* rt = p.mainRect.Get(); rt && rt->GetGameObject().ActiveInHierarchy())
                    first[p.playerId] = ScreenCentre(rt->GetGameObject());
            return first.size() == size_t(kPlayers);
        },
        5s))
        << "a marker for each of the " << kPlayers << " living players";
    person.Shoot("1_opened");

    // A stand-in walking between its tasks: its marker changes place on the screen.
    uint8_t walker = 0;
    ASSERT_TRUE(person.RunUntil(
        [&] {
            for (auto& [id, at] : first)
                if (ui::RectTransform* rt = marker(id); id != LocalPlayer()->id && rt) {
                    const Vector2 now = ScreenCentre(rt->GetGameObject());
                    // The two offsets are summed: 5 across and 4 up make 9 and count as a move,
                    // while 4 and 4 make 8 and do not. The person is left out above, having
                    // stopped at the console. If several have moved, the highest id wins.
                    if (std::abs(now.x - at.x) + std::abs(now.y - at.y) > 8) walker = id;
                }
            return walker != 0;
        },
        60s))
        << "some stand-in's marker moves while the stand-ins walk";
    // At a refresh while it stands at a console, its marker stands where the referee has it.
    ui::RectTransform* rt = marker(walker);
    ASSERT_NE(rt, nullptr);
    auto where = [&] {
        // Both points are in the minimap's own coordinates, not the screen's, so the distance does
        // not depend on the window's size.
        const Vector2 want = refereePoint(walker), got = rt->AnchoredPosition();
        return std::abs(got.x - want.x) + std::abs(got.y - want.y);
    };
    EXPECT_TRUE(person.RunUntil([&] { return where() < 1.0f; }, 60s))
        << "the marker reaches the referee's position; off by " << where();
    // No frame is stepped between this capture and the end of the loop below, so the marker boxes
    // read there match the pixels in the picture.
    const render::Texture& frame =
        testsupport::Frame(person.Engine(), testsupport::BuildScreenshotPath("person_admin_2_moved.png"));
    // Each marker that no marker drawn after it covers shows its player's colour.
    struct Box {
        float x0, y0, x1, y1;
    };
    auto boxOf = [](ui::RectTransform& r) {
        // The box starts inside out, so the first corner replaces all four limits. Corners (10,
        // 20) and (30, 40) give 10, 20, 30, 40.
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const engine::Vector3& c : r.GetWorldCorners())
            b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
        return b;
    };
    int seen = 0;
    for (size_t i = 0; i < minimap->players.size(); ++i) {
        ui::RectTransform* mine = minimap->players[i].mainRect.Get();
        GamePlayer* player = PlayerOf(minimap->players[i].playerId);
        // Markers without a rectangle, a known player or a place on the screen are skipped rather
        // than failed; the count at the end keeps this from hiding everything.
        if (!mine || !player || !mine->GetGameObject().ActiveInHierarchy()) continue;
        const Box b = boxOf(*mine);
        bool covered = false;
        for (size_t j = i + 1; j < minimap->players.size(); ++j)
            if (ui::RectTransform* other = minimap->players[j].mainRect.Get();
                other && other->GetGameObject().ActiveInHierarchy()) {
                const Box o = boxOf(*other);
                // Boxes overlap only if they do so on both axes, and touching edges do not count:
                // 10 to 20 and 20 to 30 are apart, 10 to 20 and 19 to 29 are not.
                covered = covered || (o.x0 < b.x1 && b.x0 < o.x1 && o.y0 < b.y1 && b.y0 < o.y1);
            }
        if (covered) continue;
        SCOPED_TRACE("player " + std::to_string(minimap->players[i].playerId));
        const engine::Color c = player->looks.color;
        // Adding 0.5 rounds to the nearest step instead of cutting down: a channel of 0.5 gives
        // 127.5, then 128.
        const render::Pixel want{static_cast<uint8_t>(c.r * 255 + 0.5f), static_cast<uint8_t>(c.g * 255 + 0.5f),
                                 static_cast<uint8_t>(c.b * 255 + 0.5f), 255};
        const Vector2 at = ScreenCentre(mine->GetGameObject());
        // A small patch around the centre keeps clear of the marker's edges. A centre at (100.6,
        // 50.2) gives 97 to 104 across and 47 to 54 up.
        const testsupport::ScreenRegion box{int(at.x) - 3, int(at.y) - 3, int(at.x) + 4, int(at.y) + 4};
        EXPECT_GT(testsupport::ShareOf(frame, box, want, 24), 0.5f) << "the marker in its player's colour";
        ++seen;
    }
    // Without this the test would pass even if every marker had been skipped as hidden or covered.
    EXPECT_GE(seen, 2) << "the person's marker and a stand-in's at least";
    person.Shoot("3_after");
}

}  // namespace
