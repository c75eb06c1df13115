// What a blind and the lights sabotage show, read from the game scene's frame: the blinded crew
// member's own screen goes dark and comes back when the time is up; a Turncloak sees a badge in
// a countdown ring over the blinded player, the ring emptying as the time runs out; with the
// lights out a crew member sees only close round them, a Turncloak as before.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "match/GameMapEvents.h"
#include "match/GamePlayer.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/FrameRegions.h"
#include "world/GameCamera.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalPlayerEffectHandler.h"

namespace {

using engine::Vector3;
using hudtest::GameScreen;

constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
constexpr uint8_t kTurncloak = static_cast<uint8_t>(GamePlayerRole::Turncloak);

struct Picture {
    int width = 0, height = 0;
    std::vector<render::Pixel> pixels;
    render::Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Round {
    GameScreen s{{}, true};
    GamePlayer* local = nullptr;
    GamePlayer* other = nullptr;

    explicit Round(uint8_t localRole) {
        MatchTemplates::Register(s.e);
        local = Spawn(1, true, localRole);
        other = Spawn(2, false, kCrew);
        s.Configure();
        s.State(GameState::InGame);
        s.Frames(30);
        // The other player three units to the local player's right.
        other->statePredicted->SetPosition(local->statePredicted->Position() + Vector3{3, 0, 0});
        s.Frames(2);
    }
    GamePlayer* Spawn(uint8_t id, bool owned, uint8_t role) {
        auto* p = s.e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
        p->networkObject.Attach(10 + id, owned, {}, {});
        p->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
        p->NetworkStart();
        p->OnPlayerId(id, owned);
        p->OnPlayerState(false, false, false, role);
        return p;
    }
    // The mean brightness (0..255) of the square of 2 x half pixels round the screen's point.
    float Brightness(int x, int y, int half) {
        const render::Texture& frame = testsupport::Frame(s.e);
        double sum = 0;
        int n = 0;
        for (int py = y - half; py < y + half; ++py)
            for (int px = x - half; px < x + half; ++px, ++n) {
                const render::Pixel p = frame.AtScreen(px, py);
                sum += (p.r + p.g + p.b) / 3.0;
            }
        return n ? static_cast<float>(sum / n) : 0;
    }
    Picture Take(const std::string& png = {}) {
        const render::Texture& frame = testsupport::Frame(s.e, png.empty() ? png : hudtest::ScreenshotPath(png));
        Picture p{frame.Width(), frame.Height(), {}};
        p.pixels.reserve(static_cast<size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) p.pixels.push_back(frame.AtScreen(x, y));
        return p;
    }
    // Share of the pixels seen between radius r0 and r1 (world units, in the screen's plane)
    // round `world` that differ between the two pictures.
    float Changed(const Picture& a, const Picture& b, Vector3 world, float r0, float r1) {
        render::Camera* cam = render::Camera::Main();
        const Vector3 c = cam->WorldToScreenPoint(world);
        const Vector3 edge = cam->WorldToScreenPoint(world + cam->GetTransform().Right());
        const float unit = std::hypot(edge.x - c.x, edge.y - c.y);
        int changed = 0, total = 0;
        const int reach = static_cast<int>(std::ceil(r1 * unit)) + 1;
        for (int y = static_cast<int>(c.y) - reach; y <= static_cast<int>(c.y) + reach; ++y)
            for (int x = static_cast<int>(c.x) - reach; x <= static_cast<int>(c.x) + reach; ++x) {
                const float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y) / unit;
                if (d < r0 || d > r1 || x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
                ++total;
                changed += testsupport::Near(a.At(x, y), b.At(x, y), 12) ? 0 : 1;
            }
        return total ? float(changed) / float(total) : 0.0f;
    }
};

}  // namespace

TEST(BlindAndSabotageScreens, TheBlindedCrewMembersScreenGoesDarkForTheBlindsTime) {
    Round r(kCrew);
    // A strip of the world left of the middle, clear of the HUD's panels and the info panel.
    const int x = 1920 / 2 - 400, y = 1080 / 2 + 120;
    const float before = r.Brightness(x, y, 40);
    ASSERT_GT(before, 12.0f) << "the map shows before the blind";
    r.other->OnPlayerBlinded(2.0f);
    r.s.Frames(30);
    testsupport::Frame(r.s.e, hudtest::ScreenshotPath("blinded_crew.png"));
    EXPECT_LT(r.Brightness(x, y, 40), before * 0.2f) << "the world is covered";
    // After the two seconds the picture is back.
    r.s.Frames(120);
    EXPECT_FALSE(r.s.Runner().LocalCamera()->HasBlindedEffect());
    EXPECT_NEAR(r.Brightness(x, y, 40), before, before * 0.15f);
}

TEST(BlindAndSabotageScreens, ATurncloakSeesTheBlindedPlayersBadgeAndItsRingEmpty) {
    Round r(kTurncloak);
    ASSERT_NE(r.other->effectHandler, nullptr);
    ASSERT_EQ(r.other->effectHandler->EffectObject("Blinded"), nullptr);
    const Picture before = r.Take();
    r.other->OnPlayerBlinded(4.0f);
    engine::GameObject* marker = r.other->effectHandler->EffectObject("Blinded");
    ASSERT_NE(marker, nullptr);
    r.s.Frames(2);
    const Vector3 at = marker->GetTransform().Position();
    // The badge fills the middle (0.35 units from it); the ring lies 0.38 to 0.46 units out.
    const Picture start = r.Take("blinded_marker_start.png");
    EXPECT_GT(r.Changed(before, start, at, 0, 0.25f), 0.8f) << "the badge over the blinded player";
    const float ringAtStart = r.Changed(before, start, at, 0.39f, 0.45f);
    EXPECT_GT(ringAtStart, 0.6f) << "its countdown ring, whole";
    // The marker stands above the player on the screen, not over the body.
    const Vector3 screen = render::Camera::Main()->WorldToScreenPoint(at);
    const Vector3 feet = render::Camera::Main()->WorldToScreenPoint(r.other->statePredicted->Position());
    EXPECT_GT(screen.y, feet.y + 40);
    r.s.Frames(120);  // half the time
    const float ringHalfway = r.Changed(before, r.Take("blinded_marker_half.png"), at, 0.39f, 0.45f);
    EXPECT_NEAR(ringHalfway, ringAtStart / 2, ringAtStart * 0.15f) << "half the ring is left";
    r.s.Frames(130);
    EXPECT_EQ(r.other->effectHandler->EffectObject("Blinded"), nullptr);
    EXPECT_LT(r.Changed(before, r.Take(), at, 0, 0.25f), 0.05f) << "gone with its time";
}

TEST(BlindAndSabotageScreens, TheLightsSabotageNarrowsACrewMembersSightOnly) {
    for (uint8_t role : {kCrew, kTurncloak}) {
        SCOPED_TRACE(role == kCrew ? "crew" : "Turncloak");
        Round r(role);
        auto* lights = r.s.e.CreateObject("Lights")->AddComponent<LocalMapSabotage>();
        lights->sabotageType = GameSabotageType::Lights;
        render::Camera* cam = render::Camera::Main();
        const Vector3 feet = r.local->statePredicted->Position();
        // 1.5 units from the player (inside the narrowed sight of 2.4) and 6 units (outside it).
        auto at = [&](float units) {
            const Vector3 p = cam->WorldToScreenPoint(feet - cam->GetTransform().Right() * units);
            return std::pair<int, int>{static_cast<int>(p.x), static_cast<int>(p.y)};
        };
        const auto [nx, ny] = at(1.5f);
        const auto [fx, fy] = at(6.0f);
        const float nearBefore = r.Brightness(nx, ny, 6), farBefore = r.Brightness(fx, fy, 6);
        ASSERT_NEAR(farBefore, nearBefore, nearBefore * 0.1f) << "both lit with the lights on";
        GameMapSabotageTriggeredEvent out;
        out.sabotage = lights;
        EventManager::Instance()->Trigger(out);
        r.s.Frames(40);  // past the half-second blend
        testsupport::Frame(r.s.e,
                           hudtest::ScreenshotPath(role == kCrew ? "lights_out_crew.png" : "lights_out_turncloak.png"));
        EXPECT_NEAR(r.Brightness(nx, ny, 6), nearBefore, nearBefore * 0.1f) << "close by stays lit";
        if (role == kCrew)
            EXPECT_LT(r.Brightness(fx, fy, 6), farBefore * 0.6f) << "farther off goes dark";
        else
            EXPECT_NEAR(r.Brightness(fx, fy, 6), farBefore, farBefore * 0.1f) << "a Turncloak sees as far";
        GameMapSabotageDeactivatedEvent on;
        on.sabotage = lights;
        EventManager::Instance()->Trigger(on);
        r.s.Frames(40);
        EXPECT_NEAR(r.Brightness(fx, fy, 6), farBefore, farBefore * 0.1f) << "the lights back on";
    }
}
