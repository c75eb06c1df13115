// The marks the meeting and the chat put in the world, read from the pixels of the game scene's
// frame where the game camera (straight down) shows their players: tombstones, the vote-ready
// mark, the vote reveal's frame and avatars, the chat and fish bubbles. And the check that the
// look-up catches a sprite the camera sees edge-on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "hud/HUDChatFishCaughtBubble.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDChatMessageBubble.h"
#include "hud/HUDTemplates.h"
#include "hud/SpriteDisplacer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFacing.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/FrameRegions.h"

namespace {

using engine::Vector3;
using hudtest::GameScreen;

render::Pixel Px(engine::Color c) { return render::ToPixel({c.r, c.g, c.b, c.a}); }

// Where the camera shows a point of the world, and the world's step for one unit of the screen's
// right and up.
struct View {
    render::Camera* camera = nullptr;
    Vector3 Screen(Vector3 world) const { return camera->WorldToScreenPoint(world); }
    Vector3 Right() const { return camera->GetTransform().Right(); }
    Vector3 Up() const { return camera->GetTransform().Up(); }
};

// Share of the pixels of `colour` in the square of 2 x `half` pixels around where `world` is seen.
float ShareAt(GameScreen& s, const View& v, Vector3 world, int half, render::Pixel colour, int tolerance = 6,
              const std::string& png = {}) {
    const Vector3 p = v.Screen(world);
    const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
    return testsupport::ShareOf(testsupport::Frame(s.e, png.empty() ? png : hudtest::ScreenshotPath(png)),
                                {x - half, y - half, x + half, y + half}, colour, tolerance);
}

// Share of pixels darker than `luminance` (0..255) in that square: the text drawn on a bubble.
float DarkShareAt(GameScreen& s, const View& v, Vector3 world, int half, int luminance) {
    const Vector3 p = v.Screen(world);
    const int x0 = static_cast<int>(std::lround(p.x)) - half, y0 = static_cast<int>(std::lround(p.y)) - half;
    const render::Texture& frame = testsupport::Frame(s.e);
    int dark = 0, total = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + 2 * half, frame.Height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + 2 * half, frame.Width()); ++x, ++total) {
            const render::Pixel px = frame.AtScreen(x, y);
            dark += (px.r + px.g + px.b) / 3 < luminance ? 1 : 0;
        }
    return total ? float(dark) / float(total) : 0.0f;
}

bool Until(GameScreen& s, const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) s.Frames(1);
    return done();
}

// Four players spread around where the camera looks, with their own colours; the first is local.
struct Crew {
    GameScreen& s;
    View view;
    Vector3 centre;
    explicit Crew(GameScreen& screen, int players = 4) : s(screen) {
        for (uint8_t id = 1; id <= players; ++id) {
            GamePlayer* p = s.match->AddPlayer(id, "P" + std::to_string(id), id == 1);
            p->looks.color = id == 2   ? engine::Color{1, 0, 0, 1}
                             : id == 3 ? engine::Color{0, 0, 1, 1}
                                       : engine::Color{1, 0, 1, 1};
        }
        s.Frames(2);
        view.camera = render::Camera::Main();
        if (!view.camera) return;
        const Vector3 c = view.camera->GetTransform().Position();
        centre = {c.x, 0, c.z};
        // Left and right of the middle, a little below it, clear of the meeting panel's middle.
        const Vector3 spots[] = {{-6, 0, -4}, {-3, 0, -4}, {3, 0, -4}, {6, 0, -4}};
        for (uint8_t id = 1; id <= players; ++id) Player(id)->GetTransform().SetPosition(centre + spots[(id - 1) % 4]);
    }
    GamePlayer* Player(uint8_t id) { return s.Runner().Players().at(id).Get(); }
    Vector3 At(uint8_t id) { return Player(id)->GetTransform().Position(); }
    void Meeting() {
        s.Configure();
        s.State(GameState::InGame);
        s.LocalState(s.Runner().LocalPlayer());
        s.Frames(3);
        s.State(GameState::MeetingReport, 120000, 2);
    }
};

struct Case {
    const char* name;
    bool gameData;
    // Sets the mark off; returns false when it could not.
    std::function<void(Crew&)> act;
};

}  // namespace

TEST(WorldMarks, AnEdgeOnSpriteCoversNoPixelsWhereItStands) {
    GameScreen s;
    Crew crew(s);
    ASSERT_NE(crew.view.camera, nullptr);
    const Vector3 at = crew.centre + Vector3{0, 0, -6};
    auto* mark = s.e.CreateObject("Mark")->AddComponent<render::SpriteRenderer>();
    mark->color = {0, 1, 0, 1};
    mark->size = {1, 1};
    mark->sortingOrder = HUDTemplates::kWorldMarkOrder;
    mark->GetTransform().SetPosition(at);
    s.Frames(1);
    // In its local XY plane the straight-down camera sees it edge-on: nothing where it stands.
    EXPECT_LT(ShareAt(s, crew.view, at, 12, testsupport::colours::kGreen), 0.05f) << "the edge-on sprite is caught";
    mark->GetGameObject().AddComponent<render::CameraFacing>();
    s.Frames(1);
    EXPECT_GT(ShareAt(s, crew.view, at, 12, testsupport::colours::kGreen), 0.9f) << "facing the camera it is seen";
}

TEST(WorldMarks, EachMarkShowsWhereItsPlayerStands) {
    const Case cases[] = {
        {"plain tombstone over a dead player", false,
         [](Crew& c) {
             c.Player(3)->isDead = true;
             c.Meeting();
             c.s.Frames(2);
             const Vector3 rest = c.At(3);
             EXPECT_GT(ShareAt(c.s, c.view, rest, 12, Px(HUDTemplates::kTombstone)), 0.8f);
             EXPECT_EQ(ShareAt(c.s, c.view, rest, 6, Px(HUDTemplates::kTombstoneFresh)), 0.0f) << "no fresh part";
         }},
        {"falling tombstone", false,
         [](Crew& c) {
             c.Player(4)->isDead = true;
             c.Player(4)->diedBeforeMeeting = true;
             c.Meeting();
             c.s.Frames(1);
             const Vector3 rest = c.At(4);
             const render::Pixel stone = Px(HUDTemplates::kTombstone);
             // Falling: above its rest on the screen, not yet there.
             // (Probed beside the fresh part in its middle.)
             EXPECT_LT(ShareAt(c.s, c.view, rest + c.view.Up() * 0.35f, 6, stone), 0.05f) << "still falling";
             float above = 0;
             for (float up = 1.5f; up <= 3.5f; up += 0.25f)
                 above = std::max(above, ShareAt(c.s, c.view, rest + c.view.Up() * up, 10, stone));
             EXPECT_GT(above, 0.5f) << "it falls from above, in the screen's plane";
             auto* displacer = c.s.e.FindObjectOfType<SpriteDisplacer>();
             ASSERT_NE(displacer, nullptr);
             ASSERT_TRUE(Until(c.s, [&] { return !displacer->IsFalling(); }));
             c.s.Frames(1);
             EXPECT_GT(ShareAt(c.s, c.view, rest + c.view.Up() * 0.35f, 6, stone), 0.8f) << "landed where it stands";
             EXPECT_GT(ShareAt(c.s, c.view, rest, 8, Px(HUDTemplates::kTombstoneFresh)), 0.8f) << "the fresh part";
         }},
        {"vote-ready mark", false,
         [](Crew& c) {
             c.Meeting();
             c.s.Frames(2);
             const render::Pixel green = Px(HUDTemplates::kVoteReady);
             EXPECT_EQ(ShareAt(c.s, c.view, c.At(2), 10, green), 0.0f);
             GameVoteCastedEvent cast;
             cast.playerId = 2;
             cast.targetId = 3;
             RaiseEvent(cast);
             c.s.Frames(1);
             EXPECT_GT(ShareAt(c.s, c.view, c.At(2), 10, green), 0.9f) << "over the voter";
             EXPECT_EQ(ShareAt(c.s, c.view, c.At(3), 10, green), 0.0f) << "the target is not shown";
         }},
        {"vote reveal", false,
         [](Crew& c) {
             c.Meeting();
             c.s.Frames(2);
             GameVoteResultEvent result;
             result.votes = {{2, 3}, {4, 3}};
             RaiseEvent(result);
             // Both avatars in (0.6 s apart), grown to size (0.35 s), before the 2 s hold ends.
             c.s.Frames(36 + 30);
             // Two avatars: the frame is (0.85, 1.4), at the body centre + d + (s.x d.x, 0, s.y d.z / 2.5) / 2 with
             // d = (0, 0, -1) (no room's spawn point); avatar i at column i div 3, row i mod 3 of the grid,
             // (0.15 + column x 0.55, 0.15 + row x 0.55) - s / 2, in the frame's plane.
             const Vector3 frame = c.At(3) + Vector3{0, 0, -1} + Vector3{0, 0, 1.4f * -1 / 2.5f} * 0.5f;
             // The middle of avatar i's cell, a cell of 0.55 from its grid point.
             auto cell = [&](int i) {
                 const float x = 0.15f + (i / 3) * 0.55f - 0.85f / 2 + 0.275f;
                 const float y = 0.15f + (i % 3) * 0.55f - 1.4f / 2 + 0.275f;
                 return frame + c.view.Right() * x + c.view.Up() * y;
             };
             EXPECT_GT(ShareAt(c.s, c.view, cell(0), 5, Px(c.Player(2)->looks.color)), 0.9f)
                 << "the first voter's avatar";
             EXPECT_GT(ShareAt(c.s, c.view, cell(1), 5, Px(c.Player(4)->looks.color)), 0.9f)
                 << "the second voter's avatar";
             // The frame shows around them: its right margin, 0.15 inside its edge.
             const Vector3 margin = frame + c.view.Right() * (0.85f / 2 - 0.07f);
             const engine::Color f = HUDTemplates::kResultsFrame;
             const float a = f.a;
             const engine::Color back = c.view.camera->backgroundColor;
             EXPECT_GT(
                 ShareAt(c.s, c.view, margin, 3,
                         Px({f.r * a + back.r * (1 - a), f.g * a + back.g * (1 - a), f.b * a + back.b * (1 - a), 1}),
                         8),
                 0.9f)
                 << "the frame";
         }},
        {"speech bubble", false,
         [](Crew& c) {
             c.Meeting();
             c.s.Frames(2);
             GamePlayerChatMessageReceivedEvent said;
             said.playerId = 3;
             said.message = "we saw it";
             RaiseEvent(said);
             c.s.Frames(20);  // faded in (0.25 s)
             auto* chat = c.s.Find<HUDChatInput>();
             ASSERT_NE(chat, nullptr);
             auto it = chat->bubbles.find(3);
             ASSERT_NE(it, chat->bubbles.end());
             HUDChatMessageBubble* bubble = it->second.Get();
             ASSERT_NE(bubble, nullptr);
             render::TextRenderer* text = bubble->messageText.Get();
             ASSERT_NE(text, nullptr);
             // Beside the speaker by offset + side x width x 0.45 and raised by height x 0.55 over its rest.
             const float w = text->RenderedWidth(), h = text->RenderedHeight();
             const float side = bubble->messageDirection >= 0 ? 1.0f : -1.0f;
             const Vector3 rest = bubble->bubbleInitialPosition;
             const Vector3 centre =
                 c.At(3) + Vector3{rest.x + HUDChatInput::BUBBLE_DEFAULT_X_OFFSET * side + side * w * 0.45f, 0,
                                   rest.z + h * 0.55f};
             // Its margin (0.5 around the text) in the bubble's colour, the text dark inside it.
             EXPECT_GT(ShareAt(c.s, c.view, centre + c.view.Up() * (h / 2 + 0.25f), 4, Px(HUDTemplates::kBubble)), 0.9f)
                 << "the bubble";
             EXPECT_GT(DarkShareAt(c.s, c.view, centre, static_cast<int>(w * 20), 80), 0.05f) << "its text";
         }},
        {"fish bubble", true,
         [](Crew& c) {
             c.s.Configure(GameMode::Fishing);
             c.s.State(GameState::InGame);
             c.s.Frames(3);
             auto* fishes = DataService::Instance()->GetFishingItems();
             ASSERT_TRUE(fishes && !fishes->empty());
             auto fish = std::find_if(fishes->begin(), fishes->end(),
                                      [](const auto& item) { return item->type == DataFishingType::Fish; });
             ASSERT_NE(fish, fishes->end());
             GamePlayerFishCaughtEvent caught;
             caught.player = c.Player(2);
             caught.fishId = (*fish)->id;
             caught.fishWeight = 1;
             RaiseEvent(caught);
             c.s.Frames(30);  // popped in (0.4 s)
             auto it = c.s.Find<HUDChatInput>()->playertFishCaughtBubbles.find(2);
             ASSERT_NE(it, c.s.Find<HUDChatInput>()->playertFishCaughtBubbles.end());
             HUDChatFishCaughtBubble* bubble = it->second.Get();
             ASSERT_NE(bubble, nullptr);
             // At (offset, rest y, rest z) under its player; the picture in the middle, the bubble round it.
             const Vector3 rest = bubble->bubbleInitialPosition;
             const Vector3 centre = c.At(2) + Vector3{bubble->messageOffset, 0, rest.z};
             EXPECT_GT(ShareAt(c.s, c.view, centre + c.view.Right() * 0.7f, 3, Px(HUDTemplates::kBubble)), 0.9f)
                 << "the bubble's right margin";
             EXPECT_GT(ShareAt(c.s, c.view, centre - c.view.Right() * 0.7f, 3, Px(HUDTemplates::kBubble)), 0.9f)
                 << "the bubble's left margin";
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameScreen s({}, k.gameData);
        Crew crew(s);
        ASSERT_NE(crew.view.camera, nullptr);
        k.act(crew);
        std::string name = std::string("world_mark_") + k.name + ".png";
        std::replace(name.begin(), name.end(), ' ', '_');
        testsupport::Frame(s.e, hudtest::ScreenshotPath(name));
    }
}
