/*
 * Checks how a UI component shows, hides and animates itself, when it calls its hooks, and how its
 * dirty flags drive redrawing. A recording subclass writes each hook into a log owned by the
 * fixture, and tests compare that log with alpha, scale, position and the active flag after
 * stepping frames. Elements are made inside engine.Build, so their type and active flag are set
 * before they initialise. Inactive elements initialise on first use, which is why several tests
 * call Init before they show anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

using engine::Engine;
using engine::GameObject;
using engine::Vector3;
using Anim = UIComponent::AnimationType;

namespace {

// Points at the running test's log and is null between tests. The fixture destroys its log before
// its engine, so hooks called while the engine is torn down must find null here.
std::vector<std::string>* g_log = nullptr;

class RecordingElement : public UIComponent {
protected:
    // Appends the hook's name and the unscaled time in hundredths of a second, such as "shown@25"
    // for 0.25 s. The tests match only the start of a line, so they do not depend on the exact
    // time.
    void Note(const char* what) {
        if (g_log)
            g_log->push_back(std::string(what) + "@" +
                             std::to_string(static_cast<int>(engine::Time::Current().UnscaledTime() * 100.0f + 0.5f)));
    }
    void OnShowing() override { Note("showing"); }
    void OnShown() override { Note("shown"); }
    void OnHiding() override { Note("hiding"); }
    void OnHidden() override { Note("hidden"); }
};

// Counts deactivations, to reveal one that is undone again within a single call.
struct ActivityProbe : engine::Component {
    int disables = 0;
    void OnDisable() override { ++disables; }
};

// Part runs without gaps up to Count, while Sparse has a gap and no Count, so its values have to
// be listed by the specialisation below.
enum class Part { A = 0, B = 1, C = 2, Count };
enum class Sparse { X = 0, Y = 3 };

}  // namespace

// A specialisation must stand in a namespace that encloses its template, so the unnamed namespace
// is closed before it and opened again after it.
template <>
struct UIFlagValues<Sparse> {
    static constexpr std::array<Sparse, 2> Values() { return {Sparse::X, Sparse::Y}; }
};

namespace {

// Marks B while redrawing A: the mark is lost with the pass's MarkClean.
class Redrawing : public UIComponentOf<Part> {
public:
    std::vector<Part> drawn;

protected:
    // Goes through the parts in order and then cleans the whole mask. B is marked again while A is
    // drawn, but it is drawn once, because its turn comes later in the same pass.
    void OnUpdate() override {
        UIComponentOf<Part>::OnUpdate();
        if (!IsDirty()) return;
        for (Part p : {Part::A, Part::B, Part::C})
            if (IsDirty(p)) {
                drawn.push_back(p);
                if (p == Part::A) MarkDirty(Part::B);
            }
        MarkClean();
    }
};

struct UIComponentTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    void SetUp() override {
        g_log = &log;
        // The drop animation starts and ends one screen height away, so the tests need a known
        // height of 1080.
        input::Input::Current().SetScreenSize(1920, 1080);
    }
    void TearDown() override { g_log = nullptr; }

    // Makes an element with the given type, active flag and canvas alpha. Initialisation waits
    // until Build ends: an element deactivated inside it is still uninitialised afterwards. The
    // odd position (5, 6) makes it visible that a drop ends at zero and not at the old place.
    template <class T = RecordingElement>
    T* Make(Anim type, bool active = true, float canvasAlpha = 1.0f) {
        T* c = nullptr;
        engine.Build([&] {
            GameObject* g = engine.CreateObject("element");
            g->AddComponent<ui::RectTransform>()->SetAnchoredPosition3D({5, 6, 0});
            g->AddComponent<ui::CanvasGroup>()->SetAlpha(canvasAlpha);
            c = g->AddComponent<T>();
            c->animationType = type;
            g->SetActive(active);
        });
        return c;
    }
    // Steps 0.05 s frames until `seconds` have passed.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
    static float Alpha(UIComponent* c) { return c->GetCanvasGroup()->GetAlpha(); }
};

TEST_F(UIComponentTest, StartsFromItsObjectsActiveFlagWithoutNotifying) {
    auto* shown = Make(Anim::FadeInOut, true, 0.7f);
    auto* hidden = Make(Anim::FadeInOut, false);
    EXPECT_TRUE(shown->HasInitialized());
    EXPECT_TRUE(shown->IsVisible());
    // The stored alpha is taken from the canvas group at initialisation.
    EXPECT_FLOAT_EQ(shown->alpha, 0.7f);
    EXPECT_FALSE(hidden->HasInitialized());  // inactive: initialises on first use
    hidden->SetTargetScale(2.0f);
    hidden->Hide(false);  // already hidden: nothing
    shown->Show(false);   // already shown: no hook, no animation
    EXPECT_TRUE(hidden->HasInitialized());
    EXPECT_FALSE(hidden->IsVisible());
    Run(0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(Alpha(shown), 0.7f);
}

TEST_F(UIComponentTest, ShowAndHideInEveryAnimationType) {
    struct Case {
        Anim type;
        float shownAlpha;
    };
    // The pop animation shows at full alpha, whatever is stored; the other types end at the stored
    // 0.6.
    const Case cases[] = {{Anim::None, 0.6f}, {Anim::PopInOut, 1.0f}, {Anim::DropInOut, 0.6f}, {Anim::FadeInOut, 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        log.clear();
        auto* e = Make(c.type, false, 0.6f);
        // Reads the canvas alpha of 0.6 as the stored alpha while the element is still hidden.
        e->Init();
        const bool animated = c.type != Anim::None;
        e->Show(false);
        EXPECT_TRUE(e->IsVisible());
        EXPECT_TRUE(e->GetGameObject().ActiveSelf());
        ASSERT_FALSE(log.empty());
        // Without an animation showing and shown both run inside Show. With one, only showing has
        // run so far.
        EXPECT_EQ(log.size(), animated ? 1u : 2u);
        if (c.type == Anim::PopInOut) {
            EXPECT_FLOAT_EQ(e->GetTransform().LocalScale().x, 0.0f);
        }
        if (c.type == Anim::DropInOut) {
            EXPECT_FLOAT_EQ(e->GetRectTransform()->AnchoredPosition3D().y, 1080.0f);
        }
        // The animation is still running at 0.2 s and over at 0.3 s, so shown must come between
        // these two points.
        Run(0.2f);
        if (animated) {
            EXPECT_EQ(log.size(), 1u);
        }
        Run(0.1f);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and ignores the time.
        EXPECT_EQ(log.back().rfind("shown", 0), 0u);
        EXPECT_FLOAT_EQ(Alpha(e), c.shownAlpha);
        EXPECT_NEAR(e->GetTransform().LocalScale().x, 1.0f, 1e-5f);
        if (c.type == Anim::DropInOut) {
            EXPECT_EQ(e->GetRectTransform()->AnchoredPosition3D(), Vector3::Zero());
        }

        log.clear();
        e->Hide(false);
        EXPECT_FALSE(e->IsVisible());
        EXPECT_EQ(e->GetGameObject().ActiveSelf(), animated);  // stays up while animating out
        Run(0.3f);
        EXPECT_FALSE(e->GetGameObject().ActiveSelf());
        EXPECT_EQ(log.back().rfind("hidden", 0), 0u);
        // The pop type is left out, as its alpha at the end of an animated hide is not fixed by
        // this test.
        if (c.type != Anim::PopInOut) {
            EXPECT_FLOAT_EQ(Alpha(e), 0.0f);
        }
        if (c.type == Anim::DropInOut) {
            // The element came in from above at 1080 and leaves below at -1080, not the way it
            // came.
            EXPECT_FLOAT_EQ(e->GetRectTransform()->AnchoredPosition3D().y, -1080.0f);
        }
        EXPECT_FLOAT_EQ(e->alpha, 0.6f);  // hiding never touches the stored alpha

        // Skipping the animation notifies before returning, whatever the type.
        log.clear();
        e->Show(true);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1].rfind("shown", 0), 0u);
        // Skipping the animation uses the stored alpha for the pop type too, unlike its animated
        // show, which ends at 1.
        EXPECT_FLOAT_EQ(Alpha(e), 0.6f);
        log.clear();
        e->Hide(true);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_FALSE(e->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(Alpha(e), 0.0f);
    }
}

TEST_F(UIComponentTest, ShowDuringARunningHideFlushesIt) {
    auto* e = Make(Anim::FadeInOut);
    Run(0.05f);
    e->Hide(false);
    Run(0.1f);
    // Drops the "hiding" line, so the log below holds just what Show causes.
    log.clear();
    // Added while the hide is still running, so it counts the deactivation that Show brings about.
    auto* probe = e->GetGameObject().AddComponent<ActivityProbe>();
    e->Show(false);
    // The hide's tweens ended (the object deactivated by their completion, then activated
    // again); its OnHidden never runs; showing and, later, shown follow.
    EXPECT_EQ(probe->disables, 1);
    EXPECT_TRUE(e->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(e), 0.0f);  // the fade in starts from 0
    Run(0.5f);
    // Exactly two lines: a call to OnHidden from the interrupted hide would add a third.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("showing", 0), 0u);
    EXPECT_EQ(log[1].rfind("shown", 0), 0u);
    EXPECT_FLOAT_EQ(Alpha(e), 1.0f);
}

TEST_F(UIComponentTest, StoredAlphaAndPopShow) {
    auto* fade = Make(Anim::FadeInOut, false);
    fade->SetAlpha(0.5f);  // hidden: the canvas alpha changes too
    Run(0.3f);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.5f);
    fade->Show(false);
    // Show starts the fade from 0 even though the canvas stood at 0.5 a moment before.
    EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
    Run(0.15f);
    EXPECT_GT(Alpha(fade), 0.0f);
    EXPECT_LT(Alpha(fade), 0.5f);
    Run(0.15f);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.5f);

    // The stored alpha is 0.3, yet the pop must show at 1 and grow to the target scale of 1.5
    // instead of 1.
    auto* pop = Make(Anim::PopInOut, false, 0.3f);
    pop->Init();
    pop->SetTargetScale(1.5f);
    pop->Show(false);
    EXPECT_FLOAT_EQ(Alpha(pop), 1.0f);
    Run(0.3f);
    EXPECT_NEAR(pop->GetTransform().LocalScale().x, 1.5f, 1e-5f);

    auto* none = Make(Anim::None);
    // This element is visible and has no animation, so the new alpha reaches the canvas at once.
    none->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(Alpha(none), 0.25f);
}

TEST_F(UIComponentTest, DestroyDuringShowStopsAtEndWithoutShown) {
    auto* e = Make(Anim::DropInOut, false, 0.8f);
    e->Init();
    e->Show(false);
    // Destroys the element partway through its drop, while its tweens are still running.
    Run(0.1f);
    engine.Destroy(&e->GetGameObject());
    Run(0.5f);
    for (const auto& line : log) EXPECT_NE(line.rfind("shown", 0), 0u) << line;
    // A tween left behind would go on writing to a destroyed object.
    EXPECT_EQ(tween::TweenManager::Current().ActiveCount(), 0);
}

TEST_F(UIComponentTest, DirtyFlagMaskAndRedrawPass) {
    // Made inactive so that it is not initialised and its mask is still empty.
    Redrawing* r = Make<Redrawing>(Anim::None, false);
    EXPECT_FALSE(r->IsDirty());  // never initialised
    r->Init();
    // Initialising marks each part: 1 + 2 + 4 = 7.
    EXPECT_EQ(r->dirtyFlags, 7);
    EXPECT_EQ(r->GetDirtyFlags(), (std::vector<Part>{Part::A, Part::B, Part::C}));
    r->MarkClean();
    r->MarkDirty(Part::C);
    // C has the value 2, so its bit is 1 shifted left by 2, which is 4.
    EXPECT_EQ(r->dirtyFlags, 4);
    EXPECT_FALSE(r->IsDirty(Part::A));
    EXPECT_TRUE(r->IsDirty(Part::C));

    r->MarkDirty();
    // Marked before it is activated, so the next frame's update finds work to do.
    r->GetGameObject().SetActive(true);
    engine.Step(0.05f);
    // B was marked while A redrew; the same pass's MarkClean drops it.
    EXPECT_EQ(r->drawn, (std::vector<Part>{Part::A, Part::B, Part::C}));
    engine.Step(0.05f);
    // Still three draws after a second frame: a clean component returns early and draws nothing.
    EXPECT_EQ(r->drawn.size(), 3u);
    EXPECT_EQ(r->dirtyFlags, 0);

    DirtyFlags<Sparse> sparse;
    sparse.MarkDirty();
    // X sets bit 0 and Y bit 3, 1 + 8 = 9; counting by position in the list would give 3.
    EXPECT_EQ(sparse.dirtyFlags, 9);  // bits of the values, not of their positions
    EXPECT_EQ(sparse.GetDirtyFlags(), (std::vector<Sparse>{Sparse::X, Sparse::Y}));
    sparse.MarkDirty(static_cast<Sparse>(31));  // out of range: ignored
    EXPECT_EQ(sparse.dirtyFlags, 9);
}

TEST_F(UIComponentTest, FindComponentSearchesLoadedScenesIncludingInactive) {
    EXPECT_EQ(UIComponent::FindComponent<Redrawing>(), nullptr);
    auto* first = Make<Redrawing>(Anim::None, false);
    Make<Redrawing>(Anim::None, true);
    // The inactive element was made first and is the one returned, although an active one exists
    // as well.
    EXPECT_EQ(UIComponent::FindComponent<Redrawing>(), first);
}

}  // namespace
