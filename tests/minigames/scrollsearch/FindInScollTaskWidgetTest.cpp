/*
 * Plays the scroll search game through a simulated pointer and checks what the widget does at each
 * stage. The fixture seeds the engine, opens a template by name and measures where the required
 * element lies from the centre of the view; its helpers either drag the content there or put the
 * element at a chosen distance. The full path is open, arm for half a second, find while the view
 * moves, glide, complete, close. Other tests call the widget's distance, fading and placing
 * methods directly, so that exact limits can be checked without any dragging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "minigames/scrollsearch/FindInScollTaskWidget.h"
#include "minigames/scrollsearch/ScrollSearchTemplates.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kNear = "Sounds/SFX/SFX_DetectorNearLoop";
constexpr const char* kMedium = "Sounds/SFX/SFX_DetectorMediumLoop";
constexpr const char* kFar = "Sounds/SFX/SFX_DetectorFarLoop";
constexpr const char* kWithSpawns = "FindInScollWithSpawns";

// Adds a second template beside the standard ones, built with three spawn points. Its path carries
// the Prefabs/Tasks/ prefix, while the tests open it by the short name alone.
void Register(engine::Engine& e) {
    ScrollSearchTemplates::Register(e);
    e.RegisterTemplate(std::string("Prefabs/Tasks/") + kWithSpawns,
                       [](engine::GameObject& root) { ScrollSearchTemplates::Build(root, 3); });
}

struct ScrollFixture : ::testing::Test {
    taskbench::TaskBench bench{Register};
    FindInScollTaskWidget* w = nullptr;
    void Open(const char* name = "FindInScollTaskWidget") {
        // The seed has to be set before opening, so that whatever the widget draws while it opens
        // is the same on every run.
        bench.e.GetRandom().Seed(3);
        w = bench.Open<FindInScollTaskWidget>(name);
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    ui::ScrollRect& View() const { return *w->scrollView.Get(); }
    Vector2 ViewCentre() const {
        return taskbench::TaskBench::CentreOf(*View().GetGameObject().GetComponent<ui::RectTransform>());
    }
    // Where the required element is, relative to the view's centre, on screen.
    Vector2 Offset() const {
        // Only x and y count; the element's depth is dropped before the centre is taken away.
        const auto p = w->requieredElementImage->GetTransform().Position();
        return Vector2{p.x, p.y} - ViewCentre();
    }
    float Distance() const { return w->DistanceFromCentre(*w->requieredElementImage.Get()); }
    // Drags the content so the required element comes to the centre, holding still at the end
    // so that the view has no speed left, then releases; with stopWhenFound, stops (still
    // pressed) as soon as the element is found.
    void DragOnto(bool stopWhenFound = false) {
        // The content moves with the pointer, so moving the pointer by minus the offset brings the
        // element to the centre. With an offset of (200, 80) the pointer goes 200 left and 80
        // down, in twenty equal parts. The grab point is off centre, which does not matter because
        // only the difference between the two points counts.
        const Vector2 from = ViewCentre() + Vector2{-150, -150};
        const Vector2 to = from - Offset();
        bench.Press(from);
        for (int i = 1; i <= 20; ++i) {
            bench.MoveTo(from + (to - from) * (static_cast<float>(i) / 20));
            if (stopWhenFound && w->isCompleted) return;
        }
        for (int i = 0; i < 5; ++i) bench.MoveTo(to);
        bench.Release(to);
    }
    // Puts the required element at a distance from the view's centre.
    void PlaceRequired(Vector2 local) {
        auto& t = w->requieredElementImage->GetTransform();
        // The distance is given in the view's own frame and turned into a world position, so it
        // can be compared with snapDistance whatever the content's scroll position is.
        t.SetPosition(View().GetTransform().TransformPoint({local.x, local.y, 0}));
    }
    // Gives an empty string when no loop is held, so tests can compare clips without a null check.
    std::string CurrentLoop() const { return w->currentLoop.Get() ? w->currentLoop->clip : std::string(); }
};

TEST_F(ScrollFixture, DraggingTheViewOntoTheRequiredElementSnapsAndCompletes) {
    Open();
    EXPECT_EQ(w->numberOfElements, 6);
    // ActiveSelf adds one for each image that is switched on, so images left over in the template
    // do not count.
    int shown = 0;
    for (auto& e : w->elementImages) shown += e->GetGameObject().ActiveSelf();
    EXPECT_EQ(shown, 6);
    ASSERT_NE(w->requieredElementImage.Get(), nullptr);
    EXPECT_EQ(w->targetElementImage->sprite, w->requieredElementImage->sprite);
    EXPECT_GT(Distance(), w->snapDistance) << "the search starts away from the element";
    // Waits past the half second of arming; a find before that would be ignored and the drag below
    // would prove nothing.
    bench.StepFor(0.6f);
    EXPECT_TRUE(w->isReady);
    EXPECT_FALSE(bench.Screenshot("FindInScollTaskWidget").empty());

    DragOnto();
    ASSERT_TRUE(w->isCompleted);
    // The find itself locks both axes and inertia, so that leftover scrolling cannot work against
    // the glide. Inertia is back once the task completes, but the axes stay locked.
    EXPECT_FALSE(View().horizontal);
    EXPECT_FALSE(View().vertical);
    EXPECT_FALSE(View().inertia);
    EXPECT_EQ(CurrentLoop(), kNear);
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 5));
    EXPECT_NEAR(Distance(), 0, 2) << "the view glides onto the element";
    EXPECT_TRUE(View().inertia);
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_MinigameStepDone"));
    EXPECT_EQ(std::count(bench.haptics->played.begin(), bench.haptics->played.end(), haptics::HapticType::LightImpact),
              1);
    bench.Screenshot("FindInScollTaskWidget_Found");
    bench.StepFor(0.75f);
    EXPECT_EQ(bench.closed, 1);
    EXPECT_FALSE(View().horizontal) << "scrolling stays off until the next opening";
}

TEST_F(ScrollFixture, TheSnapTakesThreeTenthsOfASecond) {
    Open();
    bench.StepFor(0.6f);
    // Stops at the very move that finds the element, because the still moves and the release at
    // the end of a full drag would use up part of the glide time being measured.
    DragOnto(true);
    ASSERT_TRUE(w->isCompleted);
    // After 0.25 s the glide is still running; another 0.1 s makes 0.35 s, just past its 0.3 s,
    // and the task must then have completed.
    bench.StepFor(0.25f);
    EXPECT_EQ(bench.completed, 0);
    bench.StepFor(0.1f);
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(ScrollFixture, AFindDuringTheFirstHalfSecondDoesNotCount) {
    Open();
    // Within reach while arming, then held still past the delay so that the view stops.
    const Vector2 from = ViewCentre() + Vector2{-150, -150};
    const Vector2 to = from - Offset();
    bench.Press(from);
    // Ten moves are few enough to end before arming does, so the element is already within reach
    // while isReady is still false.
    for (int i = 1; i <= 10; ++i) bench.MoveTo(from + (to - from) * (static_cast<float>(i) / 10));
    EXPECT_LT(Distance(), w->snapDistance);
    EXPECT_FALSE(w->isReady);
    for (int i = 0; i < 60; ++i) bench.MoveTo(to);
    bench.Release(to);
    EXPECT_FALSE(w->isCompleted);
    EXPECT_LT(Distance(), w->snapDistance);
    EXPECT_TRUE(w->isReady);
    // Being armed and within reach is not enough: the distance is acted on when the view moves, so
    // waiting alone must not complete the task.
    bench.StepFor(0.6f);
    EXPECT_FALSE(w->isCompleted) << "not until the view moves again";
    // A small move towards the element.
    const Vector2 toward = Offset().Magnitude() > 0 ? Offset() * (-15 / Offset().Magnitude()) : Vector2{15, 0};
    // The drag is 15 units long and runs against the offset. An offset of (30, 40) has length 50,
    // so the factor is -0.3 and the drag is (-9, -12). An offset of zero would divide by zero, so
    // a plain move to the right is used then.
    bench.Drag(ViewCentre(), ViewCentre() + toward, 4);
    EXPECT_TRUE(w->isCompleted);
}

TEST_F(ScrollFixture, EachOpeningArmsHalfASecondAfterItself) {
    Open();
    bench.StepFor(0.3f);
    w->Hide(true);
    w->Show(false);
    EXPECT_FALSE(w->isReady);
    // This is 0.7 s after the first opening but only 0.4 s after the second. A delay left running
    // from the first would have armed the widget by now. The next 0.2 s bring the second opening
    // to 0.6 s.
    bench.StepFor(0.4f);
    EXPECT_FALSE(w->isReady) << "the first opening's delay does not count";
    bench.StepFor(0.2f);
    EXPECT_TRUE(w->isReady);
}

TEST_F(ScrollFixture, TheDetectorLoopFollowsTheDistanceBands) {
    Open();
    struct Case {
        float distance;
        const char* loop;
        bool within;
    };
    const float s = w->snapDistance;
    // The upper limit of each band belongs to the nearer loop: exactly 4 snap distances is medium
    // and exactly 2 is near, while one unit beyond 4 is far. Being within reach is strict, so
    // exactly one snap distance does not count and one unit less does.
    const Case cases[] = {{5 * s, kFar, false}, {4 * s, kMedium, false}, {3 * s, kMedium, false}, {2 * s, kNear, false},
                          {s, kNear, false},    {s - 1, kNear, true},    {4 * s + 1, kFar, false}};
    for (const auto& c : cases) {
        PlaceRequired({c.distance, 0});
        EXPECT_EQ(w->CheckDistanceToRequieredElement({0, 0}), c.within) << c.distance;
        EXPECT_EQ(CurrentLoop(), c.loop) << c.distance;
        EXPECT_TRUE(TaskSound::IsPlaying(w->currentLoop)) << c.distance;
    }
    // The same band keeps the running loop.
    const auto started = bench.audio->started.size();
    // The last case left the far loop running, and 4.5 snap distances is still in the far band, so
    // no new sound may start.
    PlaceRequired({4.5f * s, 0});
    w->CheckDistanceToRequieredElement({0, 0});
    EXPECT_EQ(bench.audio->started.size(), started);
}

TEST_F(ScrollFixture, ElementsFadeWithTheirDistance) {
    Open();
    w->visionRadius = 50;
    struct Case {
        float distance, alpha;
    };
    // With a radius of 50 the element is opaque up to 100, twice the radius, and gone from 150,
    // three times the radius. Alpha falls in a straight line between them, so 125 gives (150 -
    // 125) / 50 = 0.5.
    const Case cases[] = {{0, 1}, {100, 1}, {125, 0.5f}, {150, 0}, {400, 0}};
    for (const auto& c : cases) {
        PlaceRequired({0, c.distance});
        w->FadeObjectsByDistance();
        EXPECT_NEAR(w->requieredElementImage->GetAlpha(), c.alpha, 1e-4f) << c.distance;
    }
}

TEST_F(ScrollFixture, ReopeningRestartsTheLoopAtTheFirstMove) {
    Open();
    bench.StepFor(0.6f);
    // A drag of 3 units is enough to make the view report a move, which is what starts the loop,
    // while changing the distance very little.
    bench.Drag(ViewCentre(), ViewCentre() + Vector2{3, 0}, 3);
    const std::string loop = CurrentLoop();
    ASSERT_FALSE(loop.empty());
    w->Hide(true);
    EXPECT_EQ(w->currentLoop.Get(), nullptr);
    EXPECT_TRUE(w->currentLoopSFXName.empty());
    const auto before = bench.audio->started.size();
    w->Show(false);
    bench.StepFor(0.6f);
    bench.Drag(ViewCentre(), ViewCentre() + Vector2{3, 0}, 3);
    EXPECT_GT(bench.audio->started.size(), before);
    EXPECT_FALSE(CurrentLoop().empty());
    EXPECT_TRUE(TaskSound::IsPlaying(w->currentLoop));
}

TEST_F(ScrollFixture, APressPlaysTheZoomSoundUntilFound) {
    Open();
    bench.Click(ViewCentre());
    int zooms = 0;
    // The press picks one of four numbered clips, so the test adds up the variants heard and
    // expects exactly one, whichever it was.
    for (int v = 1; v <= 4; ++v) zooms += bench.Played("Sounds/SFX/SFX_MicroscopeZoom" + std::to_string(v));
    EXPECT_EQ(zooms, 1);
    w->isCompleted = true;
    const auto before = bench.audio->started.size();
    bench.Click(ViewCentre());
    EXPECT_EQ(bench.audio->started.size(), before);
}

TEST_F(ScrollFixture, SpawnPointsPlaceTheFirstElementsAndHaltonTheRest) {
    Open(kWithSpawns);
    ASSERT_TRUE(w->useSpawnPoints);
    EXPECT_EQ(w->occupiedSpawns.size(), 3u);
    // A point moves from spawns to occupiedSpawns when an element takes it, so with three points
    // and six elements the free list ends empty.
    EXPECT_TRUE(w->spawns.empty());
    std::vector<Vector2> spawnPlaces;
    for (auto& s : w->occupiedSpawns) spawnPlaces.push_back(s->AnchoredPosition());
    int onSpawn = 0;
    for (int i = 0; i < w->numberOfElements; ++i) {
        const Vector2 p = w->elementImages[static_cast<size_t>(i)]->GetRectTransform()->AnchoredPosition();
        const bool at = std::any_of(spawnPlaces.begin(), spawnPlaces.end(), [&](Vector2 s) {
            return std::abs(s.x - p.x) < 1e-3f && std::abs(s.y - p.y) < 1e-3f;
        });
        // Elements take the points in index order: 0 to 2 stand on a spawn point and 3 onwards
        // must not stand on one.
        EXPECT_EQ(at, i < 3) << i;
        onSpawn += at;
    }
    EXPECT_EQ(onSpawn, 3);
    // Reopening frees the points again.
    w->Hide(true);
    w->Show(false);
    // Still three: had the points not been freed the free list would be empty, and had the old
    // entries stayed the count would have grown.
    EXPECT_EQ(w->occupiedSpawns.size(), 3u);
}

TEST_F(ScrollFixture, HaltonPlacesFillTheCentralThreeQuartersOfTheContent) {
    Open();
    const engine::Rect content = View().content->GetRect();
    for (int i = 0; i < 50; ++i) {
        const Vector2 p = w->GetRandomPosition();
        // Three quarters of the width, centred, reaches 0.375 of the width to either side. A
        // content 1000 wide allows x from -375 to 375.
        EXPECT_LE(std::abs(p.x), 0.375f * content.width + 1e-3f);
        EXPECT_LE(std::abs(p.y), 0.375f * content.height + 1e-3f);
    }
}

// Needs a bench of its own because the count must be raised in the template, before the widget
// sets itself up. Asking for 40 elements has to end at the number of images present, or indexing
// elementImages by that count would run past its end.
TEST(FindInScollTaskWidget, TooManyElementsAreLoweredToTheImagesAtSetUp) {
    taskbench::TaskBench other{[](engine::Engine& e) {
        e.RegisterTemplate("Prefabs/Tasks/FindInScollMany", [](engine::GameObject& root) {
            ScrollSearchTemplates::Build(root, 0);
            root.GetComponent<FindInScollTaskWidget>()->numberOfElements = 40;
        });
    }};
    auto* many = other.Open<FindInScollTaskWidget>("FindInScollMany");
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->numberOfElements, static_cast<int>(many->elementImages.size()));
}

}  // namespace
