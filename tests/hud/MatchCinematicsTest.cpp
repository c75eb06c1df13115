/*
 * Drives a whole game screen through the cinematics of a round (role intros, kills, abductions,
 * meeting stings, ejections, results) and checks what they show. A test builds a Session with a
 * list of roles, starts a cinematic by raising a global event or calling the match runner, steps
 * frames, and then reads widget state, label text or the pixels of the rendered screen. Frames
 * have to be stepped between cause and check, because widgets, timelines and typed text advance
 * with them. Waits are loops with a frame limit, so a cinematic that never arrives ends in a
 * failed expectation instead of a hang. The chosen language outlives a Session, so the test that
 * changes it puts English back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "core/pools/PoolableObject.h"
#include "hud/MatchHideAndSeekResultWidget.h"
#include "hud/MatchHideAndSeekStartWidget.h"
#include "hud/MatchStartWidgetCloseEvent.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/MatchVanillaStartWidget.h"
#include "hud/PlayerEjectedCinematicWidget.h"
#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "platform/animation/Animator.h"
#include "characters/CharacterTemplates.h"
#include "core/input/InputService.h"
#include "core/TransformExtensions.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "core/localization/LocalizationService.h"
#include "hud/HUDGameStatusMessage.h"
#include "hud/MeetingEmergencyCinematicWidget.h"
#include "hud/MeetingReportCinematicWidget.h"
#include "hud/PlayerMurderedCinematicWidget.h"
#include "hud/PlayerUFOCinematicWidget.h"
#include "hud/UIDialogueAutoWriter.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/DrawCensus.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/LayoutCheck.h"

namespace {

using hudtest::GameScreen;

// A game screen with a running round of up to twelve named players. The position in the role list
// decides everything about a player: roles[0] is Ann with id 1, roles[1] is Bob with id 2, and
// players[i] holds the player with id i + 1.
struct Session : GameScreen {
    std::vector<GamePlayer*> players;

    // Ann (1) is the local player; roles by id.
    // The bodies' templates are in before the scene, as the client has them.
    explicit Session(const std::vector<GamePlayerRole>& roles, GameMode mode = GameMode::Core)
        : GameScreen({}, false, [](engine::Engine& engine) { CharacterTemplates::Register(engine); }) {
        DataService::Instance()->FetchGameData();
        // Indexed by position in the role list, so a list longer than these twelve names would
        // read past the array. Expected labels in the tests, such as "Run! Bob is the", rest on
        // this order.
        const char* names[] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jon", "Kim", "Lou"};
        const engine::Color colors[] = {{0.9f, 0.2f, 0.2f, 1},  {0.2f, 0.4f, 0.9f, 1}, {0.2f, 0.8f, 0.3f, 1},
                                        {0.95f, 0.9f, 0.2f, 1}, {0.9f, 0.5f, 0.1f, 1}, {0.6f, 0.2f, 0.8f, 1}};
        for (size_t i = 0; i < roles.size(); ++i) {
            // Ids start at 1, which leaves 0 free to mean nobody in a vote. The last argument
            // makes the first player the local one.
            GamePlayer* p = match->AddPlayer(static_cast<uint8_t>(i + 1), names[i], i == 0);
            p->role = roles[i];
            // Six colours serve up to twelve players, so they repeat: the seventh player (i = 6)
            // gets 6 % 6 = 0, the same red as Ann.
            p->looks.color = colors[i % 6];
            players.push_back(p);
        }
        // Ann has a body of her own, which her dummies copy.
        auto* own = e.CreateObject("AnnBody")->AddComponent<CharacterBody>();
        own->Init();
        // The Female body is a marker as well as a look: tests recognise a dummy dressed as Ann by
        // CurrentType() being Female. The other players get no body here, and the ejection test
        // gives Bob one when it needs it.
        own->SetCurrentBody(DataCosmeticGender::Female, true, false);
        players[0]->bodyCharacter = own;
        // Players, roles and Ann's body are in place before the mode is set and the round goes to
        // InGame, so a test starts from a round already under way.
        Configure(mode);
        State(GameState::InGame);
        Frames(2);
    }
    // Raises the event that brings up the start cinematic and steps two frames, after which the
    // tests expect the intro to be visible. Whatever must observe the start, such as a Recorder or
    // a LogCapture, has to exist before this call.
    void RoundDataAssigned() {
        GameEventTriggeredEvent ev;
        ev.eventType = GameEventType::RoundDataAssigned;
        RaiseEvent(ev);
        Frames(2);
    }
    // Hidden widgets are in the result too. Tests rely on that to find an intro before it is shown
    // and to check that the unwanted ones stay hidden.
    template <class T>
    std::vector<T*> All() {
        return e.FindObjectsOfType<T>(true);
    }
    // Stops at the first visible widget of the type and gives null when none is, so callers check
    // the result before using it. It says nothing about a second visible one; tests that require
    // exactly one count over All().
    template <class T>
    T* Visible() {
        for (T* w : All<T>())
            if (w->IsVisible()) return w;
        return nullptr;
    }
    // Reads bodies and name entries in step, so the two lists must match by index. Inactive
    // dummies are skipped rather than left as blanks, and the order is that of the dummies, front
    // first: with dummies 0 and 1 on, the result has two names.
    std::vector<std::string> ShownNames(MatchWidget& w) {
        std::vector<std::string> names;
        for (int i = 0; i < static_cast<int>(w.playerBodies.size()); ++i)
            if (w.playerBodies[i]->GetGameObject().ActiveSelf()) names.push_back(w.playerNameEntries[i]->GetText());
        return names;
    }
    // Steps until every shown dummy is on, the timeline switching them on one by one.
    void UntilDummiesOn(MatchWidget& w, int count) {
        auto on = [&] {
            for (int i = 0; i < count; ++i)
                if (!w.playerBodies[i]->GetGameObject().ActiveSelf()) return false;
            return true;
        };
        // Tests before stepping, so dummies that are already on cost no frame. After 600 frames,
        // ten seconds at 60 a second, it returns without a failure of its own and leaves that to
        // the caller's next expectation. The count must not exceed the number of dummies, since
        // the bodies are indexed directly.
        for (int i = 0; i < 600 && !on(); ++i) Frames(1);
    }
    // Finds which gesture a body is playing by comparing its animator's controller with the
    // entries of the set by identity. Empty entries are skipped, so an animator without a
    // controller can't match an empty slot. The result is -1 for a body without an animator or
    // with a controller from outside the set.
    static int GestureIndex(CharacterBody& body, const GestureSet& set) {
        animation::Animator* a = body.GetAnimator();
        for (size_t i = 0; a && i < set.size(); ++i)
            if (set[i] && a->Controller() == set[i]) return static_cast<int>(i);
        return -1;
    }
    void Snap(const std::string& name) {
        std::string error;
        // An expectation rather than an assertion, so a picture that can't be taken fails the test
        // but lets the remaining checks run.
        EXPECT_TRUE(Shot(name, &error)) << error;
    }
    // Every renderer of the shown screen draws where it stands, and no picture is an empty box.
    // The players' own bodies, which the tests leave in the world, are no part of the screens.
    void Census(const std::string& what) {
        testsupport::DrawCensusOptions options;
        // These are object names and must stay the same as those given to CreateObject for Ann's
        // body above and Bob's in the ejection test, or the stray bodies would be counted as part
        // of the screen.
        options.skip = {"AnnBody", "BobBody"};
        const auto census = testsupport::TakeDrawCensus(e, options);
        // Without this a screen that draws nothing would pass, as it would have no faults to
        // report either.
        EXPECT_GT(census.counted, 0) << what;
        EXPECT_TRUE(census.faults.empty()) << what << testsupport::Describe(census.faults);
    }
};

// Short names keep the role lists readable as a seating order: {C, T, C} makes Ann and Cid crew
// and Bob, id 2, the Turncloak.
constexpr auto C = GamePlayerRole::Crewmate;
constexpr auto T = GamePlayerRole::Turncloak;
constexpr auto J = GamePlayerRole::Jester;
constexpr auto S = GamePlayerRole::Sheriff;

TEST(MatchStartScreens, EachRoleSeesItsOwnIntro) {
    struct Case {
        std::string shot;
        std::vector<GamePlayerRole> roles;
        std::string title;
        std::vector<std::string> names;  // front first
    };
    // The expected names follow the local player's view. In the first case Bob, the Sheriff, is
    // left out while Cid, the Turncloak, stands among the crew. In the second Ann sees just Dee,
    // her fellow Turncloak, and the Jester and the Sheriff stand alone.
    const std::vector<Case> cases = {
        {"intro_crewmate.png", {C, S, T, C, C}, "CREWMATE", {"Ann", "Cid", "Dee", "Eve"}},
        {"intro_turncloak.png", {T, C, C, T, C}, "TURNCLOAK", {"Ann", "Dee"}},
        {"intro_jester.png", {J, C, T, C}, "JESTER", {"Ann"}},
        {"intro_sheriff.png", {S, C, T}, "SHERIFF", {"Ann"}},
    };
    for (const auto& c : cases) {
        Session s(c.roles);
        // Both recorders are set up before the round data arrives, so that the counts of exactly
        // one further down cover the whole life of the intro.
        hudtest::Recorder<MatchIntroTriggerEvent> shown;
        hudtest::Recorder<MatchStartWidgetCloseEvent> closed;
        s.RoundDataAssigned();
        auto* intro = s.Visible<MatchVanillaStartWidget>();
        ASSERT_NE(intro, nullptr) << c.title;
        // Counted separately because Visible() would hide a second intro showing at the same time.
        int visible = 0;
        for (auto* w : s.All<MatchVanillaStartWidget>()) visible += w->IsVisible();
        EXPECT_EQ(visible, 1) << "one intro per role";
        EXPECT_EQ(intro->titleText->GetText(), c.title);
        const int count = static_cast<int>(c.names.size());
        // Has to be read before UntilDummiesOn: two frames into the timeline the front dummy must
        // still be off, which proves that the timeline and not the set-up turns it on.
        EXPECT_FALSE(intro->playerBodies[0]->GetGameObject().ActiveSelf()) << "the timeline switches the dummies on";
        ASSERT_NE(intro->director->playableAsset, nullptr);
        // The timeline finds its spotlights by track name, "Spotlight" plus the index. For the
        // Turncloak case, with two names, Spotlight0 and Spotlight1 must be bound to the animators
        // of those lights and Spotlight2 must have no binding.
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_NE(intro->director->AnimatorBinding("Spotlight" + n), nullptr) << c.title << " spotlight " << i;
            EXPECT_EQ(intro->director->AnimatorBinding("Spotlight" + n),
                      intro->spotlights[i]->GetComponent<animation::Animator>());
        }
        EXPECT_EQ(intro->director->AnimatorBinding("Spotlight" + std::to_string(count)), nullptr)
            << "no more spotlights than players";
        s.UntilDummiesOn(*intro, count);
        EXPECT_EQ(s.ShownNames(*intro), c.names) << c.title;
        EXPECT_EQ(intro->playerBodies[0]->CurrentType(), DataCosmeticGender::Female)
            << "the front dummy wears Ann's body";
        EXPECT_TRUE(intro->spotlights[0]->GetComponent<animation::Animator>()->IsInState("Sweep"));
        // The front dummy draws its gesture from the main set and those behind it from the
        // secondary set, so the set to search depends on the index.
        for (int i = 0; i < count; ++i) {
            const GestureSet& set = i == 0 ? intro->mainDummyGestures : intro->secondaryDummiesGestures;
            const int g = s.GestureIndex(*intro->playerBodies[i], set);
            EXPECT_GE(g, 0) << c.title << " dummy " << i << " has an idle gesture";
            if (c.title != "TURNCLOAK") continue;
            // Gesture and bandana sets run parallel: a dummy playing gesture g needs the bandana
            // controller at the same index g, or the cloth would move to a different animation
            // than the body beneath it.
            const GestureSet& bandanas = i == 0 ? intro->mainBandanaGestures : intro->secondaryBandanaGestures;
            EXPECT_EQ(intro->turncloakBandanas[i]->GetComponent<animation::Animator>()->Controller(), bandanas.at(g))
                << "the bandana moves with its dummy";
        }
        const bool bandana = intro->turncloakBandanas[0]->ActiveSelf();
        EXPECT_EQ(bandana, c.title == "TURNCLOAK");
        EXPECT_EQ(shown.seen.size(), 1u);
        s.Snap(c.shot);
        // Steps until the intro hides itself; nothing in the test asks it to. The close event must
        // then have been raised once.
        for (int i = 0; i < 600 && intro->IsVisible(); ++i) s.Frames(1);
        EXPECT_FALSE(intro->IsVisible()) << "hides after its duration";
        EXPECT_EQ(closed.seen.size(), 1u);
    }
}

TEST(MatchStartScreens, PlayersBeyondTheDummiesAreLoggedAndGetNoGesture) {
    // Five Turncloaks, Ann among them, and seven crew. Since Ann is a Turncloak, the Turncloak
    // intro is the one that plays.
    Session s({T, T, T, T, T, C, C, C, C, C, C, C});
    MatchVanillaStartWidget* turncloaks = nullptr;
    for (auto* w : s.All<MatchVanillaStartWidget>())
        if (w->isTurncloakWidget) turncloaks = w;
    ASSERT_NE(turncloaks, nullptr);
    const int dummies = static_cast<int>(turncloaks->playerBodies.size());
    // A precondition of the test: with five or more dummies nobody would be left over and the
    // checks below would prove nothing.
    ASSERT_LT(dummies, 5) << "the Turncloak intro has fewer dummies than five Turncloaks";
    engine::LogCapture cap;
    s.RoundDataAssigned();
    ASSERT_TRUE(turncloaks->IsVisible());
    // The number of players to show is kept as it is and not cut down to the number of dummies;
    // the surplus shows up in the log instead.
    EXPECT_EQ(turncloaks->playersToShow, 5);
    // Dummies are numbered from 0, so the first player without one has an index equal to the
    // number of dummies. With four dummies, 0 to 3, the message would name 4.
    EXPECT_TRUE(cap.Contains("Fail to set dummy start animation at: " + std::to_string(dummies)));
    int lit = 0;
    // Adds up the active flags, so the sum is the number of lights switched on.
    for (auto& light : turncloaks->spotlights) lit += light->ActiveSelf();
    EXPECT_EQ(lit, dummies) << "only the spotlights that exist switch on";
}

// The intro's camera films its own stage: a map object right in front of its lens stays out
// of the picture, and the stage's looks, made as its dummies are dressed, stay in.
TEST(MatchStartScreens, AnIntroFilmsItsStageAndNothingOfTheMap) {
    Session s({C, C, C});
    s.RoundDataAssigned();
    auto* intro = s.Visible<MatchVanillaStartWidget>();
    ASSERT_NE(intro, nullptr);
    // The dummies are dressed and switched on first, so the renderers gathered below include the
    // pieces made for their looks.
    s.UntilDummiesOn(*intro, 3);
    render::Camera* camera = intro->targetCamera.Get();
    engine::Transform* stage = intro->targetStage.Get();
    ASSERT_TRUE(camera && stage);
    int filmed = 0;
    for (auto* r : stage->GetGameObject().GetComponentsInChildren<render::Renderer>(true)) {
        // The culling mask holds one bit per layer: a renderer on layer 8 needs bit 1 << 8 = 256
        // set. A piece created on another layer would be missing from the film without any error.
        EXPECT_TRUE(camera->cullingMask & (1u << r->GetGameObject().Layer())) << r->GetGameObject().Name();
        ++filmed;
    }
    // Keeps the loop above from passing on an empty stage.
    EXPECT_GT(filmed, 20) << "the dummies' pieces are on the stage";
    auto* intruder = s.e.CreateObject("MapWall")->AddComponent<render::SpriteRenderer>();
    // The wall stands three units ahead of the lens along z, with a size and sorting order that
    // would put it across the picture if the camera took in its layer. It keeps the layer it was
    // created with, and that is what must keep it out.
    intruder->GetTransform().SetPosition(camera->GetTransform().Position() + engine::Vector3{0, 0, 3});
    intruder->color = engine::Color{1, 0, 1, 1};
    intruder->size = {40, 40};
    intruder->sortingOrder = 1000;
    s.Frames(1);
    const render::Texture& screen = render::RenderSystem::Install(s.e).Screen();
    int seen = 0, stageLit = 0;
    // Samples one pixel in 64, every eighth column of every eighth row, which is dense enough for
    // a wall that would fill the view.
    for (int y = 0; y < screen.Height(); y += 8)
        for (int x = 0; x < screen.Width(); x += 8) {
            const render::Pixel p = screen.AtScreen(x, y);
            // Strong red and blue with little green is the wall's magenta. The limits leave room
            // for slight shading of the colour.
            seen += p.r > 200 && p.b > 200 && p.g < 60;
            stageLit += p.r + p.g + p.b > 300;
        }
    EXPECT_EQ(seen, 0) << "the map object is not in the intro";
    // Shows that the picture isn't simply black, which would satisfy the check for magenta too.
    EXPECT_GT(stageLit, 50) << "the lit dummies are";
}

// An intro whose film is shown whole over the screen is filmed straight onto it: the screen
// shows what the film shows, with one screen of pixels fewer shaded than showing a copy of it.
TEST(MatchStartScreens, AnIntroFilmedOntoTheScreenShowsWhatItsCopyShows) {
    Session s({C, C, C});
    s.RoundDataAssigned();
    auto* intro = s.Visible<MatchVanillaStartWidget>();
    ASSERT_NE(intro, nullptr);
    s.UntilDummiesOn(*intro, 3);
    ui::RawImage* image = intro->targetImage.Get();
    ASSERT_NE(image, nullptr);
    render::RenderSystem& rs = render::RenderSystem::Install(s.e);
    // Draws a frame with the given texture rectangle and returns the picture with the number of
    // pixels shaded for it. The statistics are those of the last frame, so they must be read right
    // after the drawing. No time is stepped here, or the dummies would move between the two
    // pictures.
    const auto frame = [&](render::UvRect uv) {
        // The same moment drawn again: only the way the film reaches the screen differs.
        image->uvRect = uv;
        render::Texture shown = testsupport::Frame(s.e);
        return std::pair{shown, rs.LastFrameStats().pixelsShaded};
    };
    // A texture rectangle a hair short of the whole shows the film through a copy of it.
    const auto [copied, copiedPixels] = frame({0, 0, 1, 0.99999f});
    const auto [direct, directPixels] = frame({});
    ASSERT_EQ(direct.Width(), copied.Width());
    int differing = 0, lit = 0;
    for (int y = 0; y < direct.Height(); y += 4)
        for (int x = 0; x < direct.Width(); x += 4) {
            // A tolerance of 4 allows for rounding in the extra pass through the copy, while a
            // shifted or missing picture would still differ.
            differing += testsupport::Near(direct.AtScreen(x, y), copied.AtScreen(x, y), 4) ? 0 : 1;
            const render::Pixel p = direct.AtScreen(x, y);
            lit += p.r + p.g + p.b > 300;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 50) << "the lit dummies show";
    const int64_t screen = int64_t(direct.Width()) * direct.Height();
    // Filming directly must save close to a full screen of shading. At 1920 by 1080 a screen is
    // 2,073,600 pixels, so at least 1,866,240 fewer must be shaded. The tenth of slack keeps the
    // check from depending on an exact count.
    EXPECT_GE(copiedPixels - directPixels, screen * 9 / 10) << copiedPixels << " against " << directPixels;
}

// A map object that counts the frames it is drawn in.
class CountedSprite : public render::SpriteRenderer {
public:
    int drawn = 0;
    void DrawWorld(const render::RenderContext& ctx, render::Painter& painter,
                   const render::CameraProjection& proj) override {
        // Goes up by one for each call and then draws as usual, so the wall can still appear in
        // the picture. The tests compare the count with zero, so several calls in one frame do no
        // harm.
        ++drawn;
        render::SpriteRenderer::DrawWorld(ctx, painter, proj);
    }
};

// A cinematic over the round: shown, faded or hidden again, and whether what lies under it shows.
struct CoverCase {
    const char* what;
    bool ejection;  // else the round's intro
    float fade;     // alpha of the cinematic's picture
    bool hidden;    // the cinematic hidden again
    // The expected outcome. It is false just for a cinematic that is shown at full alpha, the one
    // state in which nothing under it can be seen.
    bool underSeen;
};
const CoverCase kCoverCases[] = {
    {"the intro plays", false, 1, false, false},     {"the intro faded", false, 0.5f, false, true},
    {"after the intro", false, 1, true, true},       {"the ejection plays", true, 1, false, false},
    {"the ejection faded", true, 0.5f, false, true},
};

// Plays the ejection or the round's intro and fades it to `fade`.
CinematicWidget* ShowCinematic(Session& s, const CoverCase& c) {
    CinematicWidget* shown = nullptr;
    if (c.ejection) {
        // The outcome has to be known before the event below asks for the cinematic. The vote
        // throws out player 2, Bob, as a Turncloak, which fits the {C, T, C} sessions of the
        // callers.
        s.Runner().OnVoteResult(2, true, false, false);
        GameEventTriggeredEvent play;
        play.eventType = GameEventType::MeetingPlayCinematic;
        RaiseEvent(play);
        s.Frames(2);
        shown = s.Visible<PlayerEjectedCinematicWidget>();
    } else {
        s.RoundDataAssigned();
        auto* intro = s.Visible<MatchVanillaStartWidget>();
        // Waiting for two dummies brings the intro to a point where its picture is under way
        // before it is faded.
        if (intro) s.UntilDummiesOn(*intro, 2);
        shown = intro;
    }
    // Null tells the caller that nothing came up, and both callers assert on it with the name of
    // the case.
    if (!shown) return nullptr;
    engine::GameObject& cinematic = shown->GetGameObject();
    // Reuses a canvas group the cinematic already has and adds one if there is none. The alpha set
    // on it fades the whole cinematic at once, children included.
    auto* group = cinematic.GetComponent<ui::CanvasGroup>();
    if (!group) group = cinematic.AddComponent<ui::CanvasGroup>();
    group->SetAlpha(c.fade);
    return shown;
}

// Samples of the screen tinted by a magenta layer, and all samples taken.
std::pair<int, int> MagentaSamples(const render::Texture& screen) {
    int tinted = 0, samples = 0;
    // Starts 4 pixels in and moves in steps of 16. A screen of 1920 by 1080 gives 120 columns and
    // 68 rows, 8160 samples, so the callers' limit of a quarter is 2040.
    for (int y = 4; y < screen.Height(); y += 16)
        for (int x = 4; x < screen.Width(); x += 16, ++samples) {
            const render::Pixel p = screen.AtScreen(x, y);
            // Green must be less than half of the weaker of red and blue, which catches magenta
            // mixed with the picture above it as well as pure magenta. (128, 40, 128) counts
            // because 80 < 128; a grey (128, 128, 128) doesn't. The floor of 50 keeps nearly black
            // pixels out.
            tinted += p.r > 50 && p.b > 50 && p.g * 2 < std::min(p.r, p.b);
        }
    return {tinted, samples};
}

// The map is drawn where the screen shows it: not while a cinematic hides the whole screen,
// and again as soon as any of it shows through.
TEST(MatchCinematics, TheMapIsDrawnOnlyWhenACinematicLetsItShow) {
    for (const CoverCase& c : kCoverCases) {
        // A new Session per case, so neither the wall nor the faded cinematic of one case reaches
        // the next.
        Session s({C, T, C});
        render::Camera* main = render::Camera::Main();
        ASSERT_NE(main, nullptr) << c.what;
        CinematicWidget* shown = ShowCinematic(s, c);
        ASSERT_NE(shown, nullptr) << c.what;
        if (c.hidden) {
            // The hiding gets two frames to take effect before the wall is put up, so the count
            // below belongs to a screen without the cinematic.
            shown->Hide(true);
            s.Frames(2);
        }
        // A wall of the map right in front of the round's camera, facing it, over the whole view.
        auto* wall = s.e.CreateObject("MapWall")->AddComponent<CountedSprite>();
        const engine::Quaternion facing = main->GetTransform().Rotation();
        wall->GetTransform().SetRotation(facing);
        // Turning the offset by the camera's rotation puts the wall five units in front of the
        // lens whichever way the camera faces. A plain offset along z would do so only for an
        // unrotated camera.
        wall->GetTransform().SetPosition(main->GetTransform().Position() + facing * engine::Vector3{0, 0, 5});
        wall->color = engine::Color{1, 0, 1, 1};
        wall->size = {400, 400};
        wall->sortingOrder = 30000;
        // One frame is enough, as the counter starts at zero with the new wall.
        s.Frames(1);
        const auto [tinted, samples] = MagentaSamples(render::RenderSystem::Install(s.e).Screen());
        if (c.underSeen) {
            EXPECT_GT(wall->drawn, 0) << c.what;
            EXPECT_GT(tinted, samples / 4) << c.what << ": the map shows through";
        } else {
            // Two separate demands: the wall must be absent from the picture, and the work of
            // drawing it must be saved as well. The pixels alone could not tell a skipped wall
            // from one that was painted over.
            EXPECT_EQ(wall->drawn, 0) << c.what << ": nothing of the map is seen, nothing of it is drawn";
            EXPECT_EQ(tinted, 0) << c.what;
        }
    }
}

// A UI graphic that counts the frames it is drawn in.
class CountedImage : public ui::Image {
public:
    int drawn = 0;
    void Draw(ui::UIDrawContext& ctx) override {
        // Counts the call and still draws the image, so the same panel serves for the count and
        // for the pixel check.
        ++drawn;
        ui::Image::Draw(ctx);
    }
};

// Spans `from`..`to` of its parent's rect.
CountedImage* CountedPanel(engine::Transform& parent, const char* name, engine::Vector2 from, engine::Vector2 to,
                           engine::Color color) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent);
    auto* rect = g->AddComponent<ui::RectTransform>();
    // With a size delta of zero the rectangle is exactly the span of its anchors. {0, 0} to {1, 1}
    // fills the parent, while {0, 0} to {0.02, 0.02} on a parent 1920 by 1080 is a mark of about
    // 38 by 22 units in the corner.
    rect->SetAnchors(from, to);
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* image = g->AddComponent<CountedImage>();
    image->color = color;
    // Keeps the panel from taking pointer input meant for the widgets around it.
    image->raycastTarget = false;
    return image;
}

// The HUD under a cinematic is drawn where the screen shows it: not while the cinematic hides
// the whole screen, and again once any of it shows through. What is drawn over the cinematic
// is drawn all along.
TEST(MatchCinematics, TheHudUnderACinematicIsDrawnOnlyWhenItShows) {
    for (const CoverCase& c : kCoverCases) {
        Session s({C, T, C});
        CinematicWidget* shown = ShowCinematic(s, c);
        ASSERT_NE(shown, nullptr) << c.what;
        engine::GameObject& cinematic = shown->GetGameObject();
        ui::Canvas* own = cinematic.GetComponentInParent<ui::Canvas>();
        ASSERT_NE(own, nullptr) << c.what;
        // The root canvas is the one to compare with, because the sorting order below has to place
        // the HUD panel against the whole canvas tree the cinematic belongs to.
        own = own->RootCanvas();
        // A HUD panel over the whole screen on a canvas drawn before the cinematic's, one drawn
        // on the cinematic's canvas before it, and a mark drawn in a corner after it.
        engine::GameObject* hud = s.e.CreateObject("HudCanvas");
        hud->AddComponent<ui::RectTransform>();
        auto* hudCanvas = hud->AddComponent<ui::Canvas>();
        // One less than the cinematic's order, so this canvas is drawn just before it and lies
        // beneath.
        hudCanvas->sortingOrder = own->sortingOrder - 1;
        CountedImage* lower = CountedPanel(hud->GetTransform(), "HudPanel", {0, 0}, {1, 1}, {1, 0, 1, 1});
        CountedImage* under = CountedPanel(own->GetTransform(), "UnderPanel", {0, 0}, {1, 1}, {1, 0, 1, 1});
        // Siblings are drawn in order, so the first one lies beneath the others on the canvas, the
        // cinematic included.
        under->GetTransform().SetAsFirstSibling();
        // A child of the cinematic itself, added after its existing children and so drawn over
        // them. It is green, so MagentaSamples doesn't count it.
        CountedImage* over = CountedPanel(cinematic.GetTransform(), "OverMark", {0, 0}, {0.02f, 0.02f}, {0, 1, 0, 1});
        if (c.hidden) {
            shown->Hide(true);
            s.Frames(2);
        }
        s.Frames(1);
        // The frame before lets the new panels settle into the layout. The counters are cleared
        // after it, so they describe just the one frame that is also sampled.
        lower->drawn = under->drawn = over->drawn = 0;
        s.Frames(1);
        const auto [tinted, samples] = MagentaSamples(render::RenderSystem::Install(s.e).Screen());
        if (c.underSeen) {
            EXPECT_GT(lower->drawn, 0) << c.what;
            EXPECT_GT(under->drawn, 0) << c.what;
            EXPECT_GT(tinted, samples / 4) << c.what << ": the HUD shows through";
        } else {
            EXPECT_EQ(lower->drawn, 0) << c.what << ": nothing of the HUD is seen, nothing of it is drawn";
            EXPECT_EQ(under->drawn, 0) << c.what << ": nor of what its own canvas draws before it";
            EXPECT_EQ(tinted, 0) << c.what;
            // Checked only while the cinematic covers the screen. The mark belongs to the
            // cinematic, so in the hidden case it goes away together with it.
            EXPECT_GT(over->drawn, 0) << c.what << ": what is drawn over the cinematic still is";
        }
    }
}

// The film is made at the size it is shown at: an intro shown in half the screen films into a
// texture of that size, still shows its dummies, and no longer hides the map around it.
TEST(MatchStartScreens, AnIntroShownSmallerFilmsAtItsShownSize) {
    Session s({C, C, C});
    s.RoundDataAssigned();
    auto* intro = s.Visible<MatchVanillaStartWidget>();
    ASSERT_NE(intro, nullptr);
    s.UntilDummiesOn(*intro, 3);
    // At its normal place the picture fills the screen, and the film has the full size of 1920 by
    // 1080. This is the starting point the smaller size is compared with.
    ASSERT_TRUE(intro->targetTexture);
    EXPECT_EQ(intro->targetTexture->Width(), 1920);
    EXPECT_EQ(intro->targetTexture->Height(), 1080);
    ui::RectTransform* shown = intro->targetImage->GetRectTransform();
    // Both anchors at the centre make the size delta the absolute size, so the picture becomes 960
    // by 540 in the middle of the screen.
    shown->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    shown->SetAnchoredPosition({0, 0});
    shown->SetSizeDelta({960, 540});
    // Moving the rectangle is followed by an explicit request for a texture, which is sized from
    // the rectangle as it stands now. The texture is read again through the widget afterwards
    // rather than kept from before.
    intro->GenerateTargetTexture();
    ASSERT_TRUE(intro->targetTexture);
    EXPECT_EQ(intro->targetTexture->Width(), 960);
    EXPECT_EQ(intro->targetTexture->Height(), 540);
    EXPECT_FALSE(intro->CoversScreen(1920, 1080)) << "the map shows around the picture";
    s.Frames(1);
    const render::Texture& screen = render::RenderSystem::Install(s.e).Screen();
    int lit = 0;
    // The bounds are those of the centred picture: (1920 - 960) / 2 = 480 to 1440 across and (1080
    // - 540) / 2 = 270 to 810 down. Nothing from the map around it can add to the count.
    for (int y = 270; y < 810; y += 8)
        for (int x = 480; x < 1440; x += 8) {
            const render::Pixel p = screen.AtScreen(x, y);
            lit += p.r + p.g + p.b > 300;
        }
    EXPECT_GT(lit, 50) << "the lit dummies are in the smaller picture";
}

TEST(MatchStartScreens, HideAndSeekNamesTheMonster) {
    struct Case {
        std::vector<GamePlayerRole> roles;
        std::string label;
    };
    // The same event reads differently for the two sides: Ann as the monster is addressed
    // directly, while Ann as crew is told the name of the monster, here Bob.
    const std::vector<Case> cases = {{{T, C, C}, "You're the"}, {{C, T, C}, "Run! Bob is the"}};
    for (const auto& c : cases) {
        Session s(c.roles, GameMode::HideAndSeek);
        s.RoundDataAssigned();
        for (auto* w : s.All<MatchVanillaStartWidget>()) EXPECT_FALSE(w->IsVisible()) << "core intros stay hidden";
        auto* intro = s.Visible<MatchHideAndSeekStartWidget>();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->alienLabel->GetText(), c.label);
        EXPECT_TRUE(intro->bodyAlien->ActiveSelf());
        EXPECT_TRUE(intro->playerBodies[0]->GetGameObject().ActiveSelf()) << "the first dummy stands beside it";
        EXPECT_NE(intro->playerBodies[0]->CurrentBody(), nullptr);
        if (c.label != "You're the") s.Snap("intro_hide_and_seek.png");
    }
    // A round without a Turncloak role has nobody to be the monster. The widget must report that
    // in the log, and the capture starts after the set-up so that it covers just the event.
    Session none({C, C}, GameMode::HideAndSeek);
    engine::LogCapture cap;
    none.RoundDataAssigned();
    EXPECT_TRUE(cap.Contains("No alien player found on Hide and Seek start cinematic..."));
}

TEST(MatchCinematics, KillSceneIsQueuedForTheVictimOnly) {
    Session s({C, T, C});
    // Raises a murder with the given ids and kind, then steps two frames, so a scene meant for the
    // local player is up when it returns.
    auto murder = [&](uint8_t killer, uint8_t victim, GameMurderType type) {
        GamePlayerMurderedEvent ev;
        ev.playerId = killer;
        ev.targetId = victim;
        ev.killType = type;
        RaiseEvent(ev);
        s.Frames(2);
    };
    auto* scene = s.Find<PlayerMurderedCinematicWidget>();
    ASSERT_NE(scene, nullptr);
    // Ids are positions plus one: Bob (2) kills Cid (3), and Ann, who is watching, must see no
    // scene.
    murder(2, 3, GameMurderType::Player);
    EXPECT_FALSE(scene->IsVisible()) << "another player's death";
    murder(2, 1, GameMurderType::Monster);
    EXPECT_FALSE(scene->IsVisible()) << "not a murder by a player";
    auto* monster = s.Find<PlayerMurderedMonsterCinematicWdiget>();
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(monster->IsVisible()) << "the monster's catch has its own scene";
    s.Snap("monster_catch_scene.png");
    {
        // The monster is its green body, as in the round, not a plain block.
        s.Frames(2);
        const render::Texture& frame = testsupport::Frame(s.e);
        int green = 0, block = 0;
        for (int y = 0; y < frame.Height(); y += 4)
            for (int x = 0; x < frame.Width(); x += 4) {
                const render::Pixel p = frame.AtScreen(x, y);
                // Green has to lead both other channels by more than 40, which rules out grey and
                // white light on the stage.
                green += p.g > p.r + 40 && p.g > p.b + 40;
                block += testsupport::Near(p, render::Pixel{102, 25, 127, 255}, 12);
            }
        // With every fourth pixel sampled in both directions a sample stands for 16 pixels, so 200
        // of them are a body of some 3200 pixels and not a stray detail.
        EXPECT_GT(green, 200) << "the monster's body is on the stage";
        EXPECT_EQ(block, 0);
    }
    // Cinematics play one after another, so the monster's scene must be over first. Otherwise the
    // kill raised next would still be waiting when its visibility is checked.
    for (int i = 0; i < 600 && monster->IsVisible(); ++i) s.Frames(1);
    ASSERT_FALSE(monster->IsVisible());
    murder(2, 1, GameMurderType::Player);
    ASSERT_TRUE(scene->IsVisible());
    CinematicDeathController* c = scene->deathCinematicController.Get();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->killerBody->CurrentBody(), nullptr) << "the killer is dressed";
    ASSERT_NE(c->murderedBody->CurrentBody(), nullptr) << "the victim is dressed";
    const CinamaticDeathItem* chosen = c->GetCurrentCinematicData();
    ASSERT_NE(chosen, nullptr);
    // The length comes from the scene that was picked, so the test compares with that scene's own
    // clip and not with a fixed number of seconds.
    EXPECT_FLOAT_EQ(scene->duration, chosen->clipLength) << "the cinematic lasts the chosen scene";
    ASSERT_NE(scene->targetTexture, nullptr);
    EXPECT_EQ(scene->targetTexture->Name(), "Cinematic(PlayerMurderedCinematicWidget)");
    // The picture must show the very texture the camera films into; a stale one would leave the
    // screen blank or frozen.
    EXPECT_EQ(scene->targetImage->texture, scene->targetTexture->Shared());
    s.Frames(3);
    ASSERT_TRUE(c->director->IsPlaying()) << "the timeline starts after the two set-up frames";
    // The timeline moves the bodies through tracks found by name. A track without the right
    // animator would play on while its body stood still.
    EXPECT_EQ(c->director->AnimatorBinding("KillerBodyBase"), c->killerBody->GetAnimator());
    EXPECT_EQ(c->director->AnimatorBinding("MurderedBodyBase"), c->murderedBody->GetAnimator());
    // 90 frames are a second and a half, long enough for the timeline to reach the victim's fall.
    s.Frames(90);
    EXPECT_TRUE(c->murderedBody->GetAnimator()->IsInState("Killed")) << "the victim falls on the timeline";
    EXPECT_TRUE(scene->backVideoPlayer && scene->backVideoPlayer->IsPlaying()) << "the backdrop video plays";
    s.Snap("kill_scene.png");
    s.Census("the kill scene");
}

TEST(MatchCinematics, AnAbductionIsShownToEveryoneWithTheVictimsNameAfterFiveSeconds) {
    Session s({C, T, C});
    auto* ufo = s.Find<PlayerUFOCinematicWidget>();
    ASSERT_NE(ufo, nullptr);
    GamePlayerMurderedEvent ev;
    // Bob takes Cid, so the local player Ann is neither of the two. That sets this scene apart
    // from the kill scene, which is for the victim alone.
    ev.playerId = 2;
    ev.targetId = 3;
    ev.killType = GameMurderType::AlienAbduction;
    RaiseEvent(ev);
    s.Frames(1);
    ASSERT_TRUE(ufo->IsVisible()) << "another player's abduction shows too";
    EXPECT_TRUE(InputService::Instance()->isPopupOpen) << "keyboard play waits";
    EXPECT_FALSE(ufo->entryLabel->GetGameObject().ActiveSelf());
    ASSERT_NE(ufo->currentUFOAnimation.Get(), nullptr) << "the map's animation is loaded";
    auto map = DataService::Instance()->GetMapById(s.Runner().MapId());
    ASSERT_NE(map, nullptr);
    // The sentence comes from the map's own template with the name filled in. A map without a
    // template falls back to the plain English sentence.
    const std::string want = map->ufoTemplate.empty() ? std::string("Cid was abducted")
                                                      : TranslateOrKey(map->ufoTemplate, std::string("Cid"));
    // Five seconds at 60 frames a second are 300 frames; the two extra ones step past the moment
    // at which the label is switched on.
    s.Frames(60 * 5 + 2);
    EXPECT_TRUE(ufo->entryLabel->GetGameObject().ActiveSelf()) << "the label shows after 5 s";
    // The label is on before its text is complete, so up to 150 more frames are allowed for the
    // letters to arrive.
    for (int i = 0; i < 150 && ufo->entryLabel->entry->GetText() != want; ++i) s.Frames(1);
    EXPECT_EQ(ufo->entryLabel->entry->GetText(), want) << "the name is typed out";
    s.Snap("abduction_scene.png");
    s.Census("the abduction");
    // Three more seconds must end the scene, and the popup flag has to go with it, or keyboard
    // play would stay blocked.
    s.Frames(60 * 3);
    EXPECT_FALSE(ufo->IsVisible());
    EXPECT_FALSE(InputService::Instance()->isPopupOpen);
}

// The language belongs to the running program and not to a Session, so it lasts until another such
// event is raised.
void ChooseLanguage(const char* code) {
    LocalizationLanguageChangeEvent change;
    change.languageName = code;
    RaiseEvent(change);
}

// The text of the label named name under root.
std::string LabelText(engine::Component& root, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root.GetTransform(), name);
    ui::Text* text = t ? t->GetGameObject().GetComponent<ui::Text>() : nullptr;
    // A missing label comes back as a readable marker, such as "<no Title>", instead of an empty
    // text. The failed comparison then says which label wasn't found.
    return text ? text->GetText() : "<no " + std::string(name) + ">";
}

// A player who chose another language reads a round's screens in it: the role, the meeting
// stings, the task toast and the crew's win by tasks.
TEST(MatchCinematics, ARoundsScreensReadInTheChosenLanguage) {
    struct Language {
        const char* code;
        const char* role;
        const char* emergency;
        const char* report;
        const char* toast;
        const char* winners;
        const char* title;
        const char* subtitle;
    };
    const Language languages[] = {
        {"PT", "TRIPULANTE", "REUNIÃO DE EMERGÊNCIA", "CORPO DENUNCIADO", "TAREFA CONCLUÍDA", "Tripulantes",
         "Todas as tarefas", "concluídas"},
        {"ES", "TRIPULANTE", "REUNIÓN DE EMERGENCIA", "CADÁVER ENCONTRADO", "TAREA COMPLETADA", "Tripulantes",
         "Todas las tareas", "completadas"},
        {"KO", "승무원", "긴급 회의", "시체 발견", "임무 완료", "승무원", "모든 임무", "완료"},
        {"EN", "CREWMATE", "EMERGENCY MEETING", "DEAD BODY REPORTED", "TASK COMPLETED", "Crewmates", "All Task",
         "Complete"},
    };
    // Puts English back from a destructor, so it also happens when an assertion leaves the test
    // early. Tests that run afterwards compare with English texts.
    struct English {
        ~English() { ChooseLanguage("EN"); }
    } restore;
    for (const Language& l : languages) {
        SCOPED_TRACE(l.code);
        Session s({C, T, C});
        // Chosen after the screen is built, so widgets that already exist must follow the change
        // and not merely read the language when they are created.
        ChooseLanguage(l.code);
        s.Frames(2);
        s.RoundDataAssigned();
        auto* intro = s.Visible<MatchVanillaStartWidget>();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->titleText->GetText(), l.role);
        if (std::string(l.code) == "PT") s.Snap("intro_crewmate_pt.png");
        auto* alarm = s.Find<MeetingEmergencyCinematicWidget>();
        auto* found = s.Find<MeetingReportCinematicWidget>();
        auto* status = s.Find<HUDGameStatusMessage>();
        ASSERT_TRUE(alarm && found && status);
        GameStatusMessageEvent done;
        // A message key and not the shown text; the expected toast is its translation in the
        // chosen language.
        done.message = "TaskCompleted";
        done.isSpriteAnimation = true;
        RaiseEvent(done);
        s.Frames(2);
        EXPECT_EQ(LabelText(*status->gameStatusAnimationComponet.Get(), "Label"), l.toast);
        GameEventTriggeredEvent call;
        call.eventType = GameEventType::MeetingCalled;
        // The event carries its data as JSON text. Caller 2 is Bob.
        call.eventData = R"({"callerId": 2})";
        RaiseEvent(call);
        s.Frames(2);
        ASSERT_TRUE(alarm->IsVisible());
        EXPECT_EQ(LabelText(*alarm, "Title"), l.emergency);
        if (std::string(l.code) == "PT") s.Snap("meeting_emergency_sting_pt.png");
        // Raised right after the alarm was seen on screen, so the report sting must come up within
        // two frames without waiting for a long queue.
        GameEventTriggeredEvent report;
        report.eventType = GameEventType::BodyReported;
        RaiseEvent(report);
        s.Frames(2);
        ASSERT_TRUE(found->IsVisible());
        EXPECT_EQ(LabelText(*found, "Title"), l.report);
        s.Runner().OnRoundEnded(false, {1, 3}, "tasks", false, false);
        auto* result = s.Find<MatchVanillaResultWidget>();
        // Waits for three things at once: the result screen being visible and both win lines being
        // typed to the end. The limit of 900 frames leaves time for cinematics still running ahead
        // of it.
        for (int i = 0; i < 900 && (!result->IsVisible() || result->winInfoTitle->entry->GetText() != l.title ||
                                    result->winInfoSubTitle->entry->GetText() != l.subtitle);
             ++i)
            s.Frames(1);
        ASSERT_TRUE(result->IsVisible());
        EXPECT_EQ(result->winnerLabelText->GetText(), l.winners);
        EXPECT_EQ(result->winInfoTitle->entry->GetText(), l.title);
        EXPECT_EQ(result->winInfoSubTitle->entry->GetText(), l.subtitle);
    }
}

TEST(MatchCinematics, MeetingStingsShowAtOnceAndTheAlarmTakesTheCallersColour) {
    Session s({C, T, C});
    auto* alarm = s.Find<MeetingEmergencyCinematicWidget>();
    auto* found = s.Find<MeetingReportCinematicWidget>();
    ASSERT_NE(alarm, nullptr);
    ASSERT_NE(found, nullptr);
    GameEventTriggeredEvent call;
    call.eventType = GameEventType::MeetingCalled;
    call.eventData = R"({"callerId": 2})";
    RaiseEvent(call);
    s.Frames(1);
    ASSERT_TRUE(alarm->IsVisible());
    // The caller's id is 2, so the colour must be that of players[1], Bob, and not that of the
    // local player.
    EXPECT_EQ(alarm->playerColor->color, s.players[1]->looks.color);
    s.Snap("meeting_emergency_sting.png");
    s.Census("the emergency sting");
    // Two and a half seconds, after which the alarm must be gone. The report sting is then tested
    // on a clear screen.
    s.Frames(150);
    EXPECT_FALSE(alarm->IsVisible());
    GameEventTriggeredEvent report;
    report.eventType = GameEventType::BodyReported;
    RaiseEvent(report);
    s.Frames(1);
    EXPECT_TRUE(found->IsVisible());
    s.Snap("meeting_report_sting.png");
    s.Census("the body-found sting");
}

TEST(MatchCinematics, TwoQueuedCinematicsPlayOneAfterTheOther) {
    Session s({C, T, C});
    auto* scene = s.Find<PlayerMurderedCinematicWidget>();
    GamePlayerMurderedEvent ev;
    ev.playerId = 2;
    ev.targetId = 1;
    // Both events are raised before any frame is stepped, so the second arrives while the first
    // has not yet been played.
    RaiseEvent(ev);
    RaiseEvent(ev);
    s.Frames(1);
    ASSERT_TRUE(scene->IsVisible());
    // Starts at 1 because the first showing is already on screen. After that only a change from
    // hidden to visible counts, so the two showings must be separated by at least one hidden
    // frame. The 1200 frames, 20 seconds, run in full, which would also reveal a third showing.
    int shows = 1;
    bool wasVisible = true;
    for (int i = 0; i < 1200; ++i) {
        s.Frames(1);
        if (scene->IsVisible() && !wasVisible) ++shows;
        wasVisible = scene->IsVisible();
    }
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(scene->IsVisible());
}

TEST(MatchCinematics, TheEjectionOfTheVoteOutcomePlays) {
    struct Case {
        bool confirm;
        uint8_t target;
        bool turncloak, jester, sheriff;
        MeetingVoteResult instance;
        std::string name;
    };
    // The last three cases are the edges. Without confirmation the widget for an unknown result
    // plays although Bob is a Turncloak. Target 0 means that nobody was voted out. Target 9 is no
    // player of this five-player match, so the name falls back to "Guest" while the role given
    // with the vote still picks the widget.
    const std::vector<Case> cases = {
        {true, 2, true, false, false, MeetingVoteResult::Turncloak, "Bob"},
        {true, 3, false, false, false, MeetingVoteResult::Crewmate, "Cid"},
        {true, 4, false, true, false, MeetingVoteResult::Jester, "Dee"},
        {true, 5, false, false, true, MeetingVoteResult::Sheriff, "Eve"},
        {false, 2, true, false, false, MeetingVoteResult::Unknown, "Bob"},
        {true, 0, false, false, false, MeetingVoteResult::Nobody, ""},
        {true, 9, true, false, false, MeetingVoteResult::Turncloak, "Guest"},
    };
    for (const auto& c : cases) {
        Session s({C, T, C, J, S});
        // A changed copy is handed back whole, so the other settings keep their values. It goes in
        // before the vote, whose outcome depends on it.
        GameRunnerSettings settings = s.Runner().settings;
        settings.shouldConfirmVoteResult = c.confirm;
        s.Runner().OnConfigUpdated(settings);
        s.Runner().OnVoteResult(c.target, c.turncloak, c.jester, c.sheriff);
        GameEventTriggeredEvent play;
        play.eventType = GameEventType::MeetingPlayCinematic;
        RaiseEvent(play);
        s.Frames(2);
        PlayerEjectedCinematicWidget* shown = nullptr;
        int visible = 0;
        // There is one widget per kind of result. The loop counts the visible ones, so two playing
        // together would fail as surely as none.
        for (auto* w : s.All<PlayerEjectedCinematicWidget>())
            if (w->IsVisible()) {
                shown = w;
                ++visible;
            }
        ASSERT_EQ(visible, 1) << c.name;
        EXPECT_EQ(shown->resultFilter, c.instance) << c.name;
        if (c.instance != MeetingVoteResult::Nobody) EXPECT_EQ(shown->playerName, c.name);
        // The map's pooled ejection animation, the skipped vote's own for nobody.
        auto map = DataService::Instance()->GetMapById(s.Runner().MapId());
        ASSERT_NE(map, nullptr);
        engine::GameObject* animation = shown->currentEjectedAnimation.Get();
        ASSERT_NE(animation, nullptr) << c.name;
        auto* pooled = animation->GetComponent<PoolableObject>();
        ASSERT_NE(pooled, nullptr);
        // The prefab path is put together from the map's sku and the kind. Every outcome but
        // nobody shares "Ejected"; the role makes no difference to the animation.
        const std::string kind = c.instance == MeetingVoteResult::Nobody ? "EjectedNobody" : "Ejected";
        EXPECT_EQ(pooled->GetPoolablePrefabPath(), "Prefabs/Splash/Ejected/" + map->sku + "/" + kind) << c.name;
        EXPECT_EQ(&animation->GetTransform().Parent()->GetGameObject(), &shown->ejectedContainer->GetGameObject());
        EXPECT_EQ(shown->currentMapId, s.Runner().MapId());
        EXPECT_TRUE(shown->director->IsPlaying()) << "the scene's timeline runs";
        if (c.instance == MeetingVoteResult::Nobody) {
            for (int i = 0; i < 120; ++i) s.Frames(1);
            s.Snap("ejection_nobody.png");
            s.Census("nobody ejected");
        }
        // The name is part of the condition because the "Guest" case has the same result kind, and
        // the texts below are written for Bob.
        if (c.instance == MeetingVoteResult::Turncloak && c.name == "Bob") {
            // The caption is typed out letter by letter.
            ui::Text* caption = shown->ejectedWriter->entry.Get();
            ASSERT_NE(caption, nullptr);
            // Waits on the writer itself, since the length of the caption depends on the map's
            // text, which the test doesn't fix.
            for (int i = 0; i < 600 && shown->ejectedWriter->writeCoroutine.IsRunning(); ++i) s.Frames(1);
            EXPECT_FALSE(caption->GetText().empty()) << "the map's ejection text";
            ui::Text* reveal = shown->revealWriter->entry.Get();
            const std::string want = TranslateOrKey("ejected_reveal", std::string("Bob"));
            // The reveal is written by a second writer with its own text, so it is awaited
            // separately and with a longer limit.
            for (int i = 0; i < 900 && reveal->GetText() != want; ++i) s.Frames(1);
            EXPECT_EQ(reveal->GetText(), want) << "the role is revealed";
            s.Snap("ejection_turncloak.png");
            s.Census("the Turncloak ejected");
        }
    }
}

// The ejected player drifts by as their own character: a player in their own look and one
// without a body of their own (the default body) give different pictures, and the body filmed
// is dressed as the player.
TEST(MatchCinematics, TheEjectedPlayerDriftsByInTheirOwnLook) {
    struct Picture {
        std::vector<render::Pixel> pixels;
        int lit = 0;  // pixels that are not the dark sky
    };
    // Plays Bob's ejection from start to picture in a Session of its own and returns the pixels of
    // the area he drifts through. The two calls differ just in whether Bob has a body, so any
    // difference in the pixels comes from his look.
    auto eject = [](bool ownLook) {
        Session s({C, T, C});
        if (ownLook) {
            auto* own = s.e.CreateObject("BobBody")->AddComponent<CharacterBody>();
            own->Init();
            own->SetCurrentBody(DataCosmeticGender::Female, true, false);
            s.players[1]->bodyCharacter = own;
        }
        s.Runner().OnVoteResult(2, true, false, false);
        GameEventTriggeredEvent play;
        play.eventType = GameEventType::MeetingPlayCinematic;
        RaiseEvent(play);
        // The same number of frames in both runs puts the drifting figure at the same place, which
        // the comparison pixel by pixel below depends on.
        s.Frames(90);
        PlayerEjectedCinematicWidget* shown = s.Visible<PlayerEjectedCinematicWidget>();
        Picture pic;
        // Expectations with early returns stand in for assertions here, because the fatal gtest
        // macros can't be used in a function that returns a value. A failure gives back an empty
        // picture, which the assertions after the two runs then catch.
        EXPECT_NE(shown, nullptr);
        if (!shown || !shown->currentEjectedAnimation) return pic;
        engine::Transform& root = shown->currentEjectedAnimation->GetTransform();
        engine::Transform* stage = root.Find(PlayerEjectedCinematicWidget::kStageName);
        engine::Transform* body = stage ? stage->Find(PlayerEjectedCinematicWidget::kBodyName) : nullptr;
        auto* filmed = body ? body->GetGameObject().GetComponent<CharacterBody>() : nullptr;
        EXPECT_NE(filmed, nullptr);
        if (filmed && ownLook) {
            EXPECT_EQ(filmed->CurrentType(), DataCosmeticGender::Female) << "the player's own body";
            // Body type alone would not show whether the outfit came along, so the number of
            // cosmetics worn is compared with the player's own body too.
            EXPECT_EQ(filmed->GetCosmeticEquipped().size(), s.players[1]->bodyCharacter->GetCosmeticEquipped().size());
        }
        s.Snap(ownLook ? "ejection_own_look.png" : "ejection_default_look.png");
        s.Census("the ejection");
        auto* drifter = TransformExtensions::FindRecursive(&root, "Drifter");
        auto* rect = drifter ? drifter->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr);
        if (!rect) return pic;
        const auto corners = rect->GetWorldCorners();
        // The limits start far outside any screen, so the first corner replaces them. Taking the
        // extremes of all corners gives an upright box even when the drifter is turned.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& c : corners) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
        const render::Texture& frame = testsupport::Frame(s.e);
        // The box is cut to the frame, as part of the figure may be off screen. A box entirely
        // outside gives no pixels at all, which the test rejects below.
        for (int y = std::max(0, int(y0)); y < std::min(frame.Height(), int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(frame.Width(), int(x1)); ++x) {
                const render::Pixel p = frame.AtScreen(x, y);
                pic.pixels.push_back(p);
                pic.lit += p.r + p.g + p.b > 120 ? 1 : 0;
            }
        return pic;
    };
    const Picture own = eject(true), plain = eject(false);
    // Pixels are compared by index, so the two areas must be of the same size for an index to mean
    // the same spot.
    ASSERT_EQ(own.pixels.size(), plain.pixels.size());
    ASSERT_FALSE(own.pixels.empty());
    EXPECT_GT(own.lit, int(own.pixels.size() / 10)) << "the body is drawn where the player drifts";
    EXPECT_GT(plain.lit, int(plain.pixels.size() / 10));
    int differ = 0;
    for (size_t i = 0; i < own.pixels.size(); ++i)
        differ += testsupport::Near(own.pixels[i], plain.pixels[i], 24) ? 0 : 1;
    // The demand is tied to the lit pixels, because the dark sky around the figure is the same in
    // both pictures. With 4000 lit pixels more than 1000 would have to differ.
    EXPECT_GT(differ, own.lit / 4) << "each player drifts by in their own look";
}

TEST(MatchResultScreens, EveryWinnerKindPlaysItsScreen) {
    struct Case {
        std::string shot;
        bool turncloaks;
        std::vector<uint8_t> winners;
        std::string endRoundData;
        bool jester, sheriff;
        std::string winner, title, subtitle, sound;
        std::string front;
        // Index into the screen's list of cinematics: 0 for a Turncloak win, 1 for a crew win by
        // tasks, 2 for a crew win by votes and 3 for the Jester.
        size_t timeline;
    };
    // Cases that differ in one thing show what decides it. One Turncloak winner turns the label to
    // the singular. In the vote case the winners are {3, 1, 5}, yet Ann stands in front, and the
    // Sheriff flag shows in the sound. With no winners and no data the screen falls back to the
    // crew's win by votes, with no dummy on.
    const std::vector<Case> cases = {
        {"result_turncloaks.png",
         true,
         {2, 4},
         "",
         false,
         false,
         "Turncloaks",
         "",
         "",
         "Sounds/SFX/SFX_TurncloaksWin",
         "Bob",
         0},
        {"result_turncloak.png",
         true,
         {2},
         "",
         false,
         false,
         "Turncloak",
         "",
         "",
         "Sounds/SFX/SFX_TurncloaksWin",
         "Bob",
         0},
        {"result_crew_tasks.png",
         false,
         {1, 3, 5},
         "tasks",
         false,
         false,
         "Crewmates",
         "All Task",
         "Complete",
         "Sounds/SFX/SFX_CrewmatesWin",
         "Ann",
         1},
        {"result_crew_votes.png",
         false,
         {3, 1, 5},
         "vote",
         false,
         true,
         "Crewmates",
         "Turncloaks",
         "taken out",
         "Sounds/SFX/SFX_SheriffWin",
         "Ann",
         2},
        {"result_jester.png", false, {6}, "", true, false, "Jester", "", "", "Sounds/SFX/SFX_JesterWin", "Fay", 3},
        {"result_empty.png",
         false,
         {},
         "",
         false,
         false,
         "Crewmates",
         "Turncloaks",
         "taken out",
         "Sounds/SFX/SFX_CrewmatesWin",
         "",
         2},
    };
    for (const auto& c : cases) {
        Session s({C, T, C, T, S, J});
        s.Runner().OnRoundEnded(c.turncloaks, c.winners, c.endRoundData, c.jester, c.sheriff);
        s.Frames(2);
        auto* screen = s.Find<MatchVanillaResultWidget>();
        ASSERT_TRUE(screen->IsVisible()) << c.shot;
        EXPECT_EQ(screen->winnerLabelText->GetText(), c.winner) << c.shot;
        // The two win lines are typed out letter by letter.
        for (int i = 0; i < 600 && (screen->winInfoTitle->entry->GetText() != c.title ||
                                    screen->winInfoSubTitle->entry->GetText() != c.subtitle);
             ++i)
            s.Frames(1);
        EXPECT_EQ(screen->winInfoTitle->entry->GetText(), c.title) << c.shot;
        EXPECT_EQ(screen->winInfoSubTitle->entry->GetText(), c.subtitle) << c.shot;
        ASSERT_FALSE(screen->audios.empty());
        EXPECT_EQ(screen->audios[0]->clip, c.sound) << c.shot;
        EXPECT_EQ(screen->director->playableAsset, screen->matchResultCinematics.at(c.timeline)) << c.shot;
        const std::vector<std::string> names = s.ShownNames(*screen);
        EXPECT_EQ(names.size(), c.winners.size()) << c.shot;
        // With no winners there is no name to read, and at(0) on the empty list would throw.
        if (!c.front.empty()) {
            EXPECT_EQ(names.at(0), c.front) << c.shot;
            if (c.front == "Ann") EXPECT_EQ(screen->playerBodies[0]->CurrentType(), DataCosmeticGender::Female);
        }
        // Gestures of the winning side: three rotating ones for Turncloaks, one per place otherwise.
        const int first = s.GestureIndex(*screen->playerBodies[0], c.turncloaks ? screen->turncloakGestures
                                                                   : c.jester   ? screen->jesterGestures
                                                                                : screen->crewmateGestures);
        if (!c.winners.empty()) EXPECT_GE(first, 0) << c.shot;
        for (size_t i = 0; i < c.winners.size(); ++i) {
            CharacterBody& dummy = *screen->playerBodies[i];
            if (c.turncloaks) {
                // The gestures go round in threes from wherever the front dummy starts. If it has
                // gesture 2, the next dummy has (2 + 1) % 3 = 0. The bandana must carry the same
                // index.
                const int g = (first + static_cast<int>(i)) % 3;
                EXPECT_EQ(s.GestureIndex(dummy, screen->turncloakGestures), g) << c.shot << " dummy " << i;
                EXPECT_TRUE(screen->turncloakBandanas[i]->ActiveSelf()) << c.shot;
                EXPECT_EQ(screen->turncloakBandanas[i]->GetComponent<animation::Animator>()->Controller(),
                          screen->bandanaGestures.at(g));
            } else if (!c.jester) {
                // Crew gestures don't rotate: the place in the line-up is the index into the set.
                EXPECT_EQ(dummy.GetAnimator()->Controller(), screen->crewmateGestures.at(i))
                    << c.shot << " dummy " << i;
            }
        }
        s.Frames(30);
        s.Snap(c.shot);
        // The screen stays until a new round starts, so the start of one is what must take it
        // away.
        s.Runner().OnRoundStarted(1);
        s.Frames(1);
        EXPECT_FALSE(screen->IsVisible()) << "the next round hides it";
    }
}

TEST(MatchResultScreens, FramingFollowsTheNumberOfWinners) {
    struct Case {
        int winners;
        float size, raise;
    };
    // One and three winners share the close framing with the dummies raised a little, while twelve
    // need the wide one without the raise. Where between three and twelve the framing changes is
    // not fixed by this test.
    for (const Case& c : std::vector<Case>{{1, 2.75f, 0.15f}, {3, 2.75f, 0.15f}, {12, 3.65f, 0.0f}}) {
        Session s({C, C, C, C, C, C, C, C, C, C, C, C});
        std::vector<uint8_t> ids;
        // Winners are the first players by id, so three winners are the ids 1, 2 and 3.
        for (int i = 0; i < c.winners; ++i) ids.push_back(static_cast<uint8_t>(i + 1));
        s.Runner().OnRoundEnded(false, ids, "task", false, false);
        s.Frames(1);
        auto* screen = s.Find<MatchVanillaResultWidget>();
        EXPECT_FLOAT_EQ(screen->targetCamera->orthographicSize, c.size) << c.winners;
        EXPECT_FLOAT_EQ(screen->dummiesOffset->LocalPosition().y, c.raise) << c.winners;
        EXPECT_FLOAT_EQ(screen->dummiesOffset->LocalPosition().x, 0.0f);
    }
}

TEST(MatchResultScreens, HideAndSeekShowsTheMonsterWhenItWins) {
    struct Case {
        std::string shot;
        bool monsterWon;
        std::vector<uint8_t> winners;
    };
    for (const Case& c : std::vector<Case>{{"result_hide_and_seek_monster.png", true, {2}},
                                           {"result_hide_and_seek_crew.png", false, {1, 3}}}) {
        Session s({C, T, C}, GameMode::HideAndSeek);
        // In this test the round is started through the runner before it is ended, so the result
        // follows a round the runner knows of.
        s.Runner().OnRoundStarted(1);
        s.Frames(1);
        // The flag that means a Turncloak win elsewhere means a win of the monster in this mode,
        // whose player is the one with the Turncloak role, Bob.
        s.Runner().OnRoundEnded(c.monsterWon, c.winners, "", false, false);
        s.Frames(2);
        auto* screen = s.Find<MatchVanillaResultWidget>();
        ASSERT_TRUE(screen->IsVisible()) << c.shot;
        EXPECT_TRUE(screen->alienSFX->Enabled()) << "the monster's sound belongs to hide and seek";
        const std::vector<std::string> names = s.ShownNames(*screen);
        if (c.monsterWon) {
            // Bob is the winner but doesn't appear among the dummies; the separate monster body
            // and its label stand for him, so the list of shown names is empty.
            EXPECT_TRUE(names.empty()) << "only the monster stands";
            EXPECT_TRUE(screen->alienBody->ActiveSelf());
            EXPECT_EQ(screen->alienBody->GetComponent<CharacterBody>()->CurrentType(), DataCosmeticGender::Monster);
            EXPECT_EQ(screen->alienLabel->GetText(), "Bob");
            EXPECT_FLOAT_EQ(screen->targetCamera->orthographicSize, 2.5f);
        } else {
            EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Cid"}));
            EXPECT_FALSE(screen->alienBody->ActiveSelf());
        }
        // The variant never queues itself; it only keeps the monster's name for a monster win.
        auto* variant = s.Find<MatchHideAndSeekResultWidget>();
        ASSERT_NE(variant, nullptr);
        EXPECT_FALSE(variant->IsVisible());
        EXPECT_EQ(variant->alienBody->ActiveSelf(), c.monsterWon);
        if (c.monsterWon) EXPECT_EQ(variant->alienLabel->GetText(), "Bob");
        s.Frames(30);
        s.Snap(c.shot);
    }
    // The same screen widget serves both modes, so a core round checks that the monster's sound
    // doesn't carry over into it.
    Session core({C, T});
    core.Runner().OnRoundEnded(false, {1}, "", false, false);
    core.Frames(1);
    EXPECT_FALSE(core.Find<MatchVanillaResultWidget>()->alienSFX->Enabled()) << "silent outside hide and seek";
}

TEST(MatchResultScreens, TheEventOfAVanishedMatchShowsNothing) {
    Session s({C, T});
    // Built with default values and raised directly instead of through the runner, so it carries
    // no result for the screen to show.
    GameRoundEndedEvent gone;
    RaiseEvent(gone);
    s.Frames(2);
    EXPECT_FALSE(s.Find<MatchVanillaResultWidget>()->IsVisible());
}

TEST(MatchResultScreens, TheLocalPlayersSideStandsInFrontWhenItWins) {
    // Ann (the local player) on each side, winning and losing: a winner sees itself in front,
    // a loser the first winner; Turncloak winners wear bandanas, crew winners none.
    struct Case {
        std::string shot;
        GamePlayerRole ann;
        bool turncloaks;
        std::vector<uint8_t> winners;
        std::string endRoundData;
        std::string winner;
        std::vector<std::string> names;
    };
    // Ann moves to the front only if she is among the winners, and the others keep their order:
    // {3, 1, 5} becomes Ann, Cid, Eve, and {2, 1} becomes Ann, Bob. Where she loses, the list
    // stays as given, {3, 4, 5} being Cid, Dee, Eve.
    const std::vector<Case> cases = {
        {"result_local_turncloak_wins.png", T, true, {2, 1}, "", "Turncloaks", {"Ann", "Bob"}},
        {"result_local_turncloak_loses.png", T, false, {3, 4, 5}, "tasks", "Crewmates", {"Cid", "Dee", "Eve"}},
        {"result_local_crew_wins.png", C, false, {3, 1, 5}, "tasks", "Crewmates", {"Ann", "Cid", "Eve"}},
        {"result_local_crew_loses.png", C, true, {2}, "", "Turncloak", {"Bob"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        // Only Ann's role changes between the cases. Bob is always a Turncloak, so with Ann as one
        // too there are two on that side.
        Session s({c.ann, T, C, C, C, C});
        s.Runner().OnRoundEnded(c.turncloaks, c.winners, c.endRoundData, false, false);
        s.Frames(2);
        auto* screen = s.Find<MatchVanillaResultWidget>();
        ASSERT_TRUE(screen->IsVisible());
        s.UntilDummiesOn(*screen, static_cast<int>(c.winners.size()));
        s.Frames(30);
        EXPECT_EQ(screen->winnerLabelText->GetText(), c.winner);
        EXPECT_EQ(s.ShownNames(*screen), c.names);
        // Bounded by both lists, since there may be fewer bandanas than winners. The check works
        // both ways: on for Turncloak winners, off for crew.
        for (size_t i = 0; i < c.winners.size() && i < screen->turncloakBandanas.size(); ++i)
            EXPECT_EQ(screen->turncloakBandanas[i]->ActiveSelf(), c.turncloaks) << "dummy " << i;
        s.Snap(c.shot);
    }
}

}  // namespace
