/*
 * Checks when a widget calls its show and hide hooks and whether its object is active at that
 * moment. A recording subclass writes each hook call, with the engine's unscaled time, into a log
 * owned by the fixture. Tests build a widget with up to two animated parts, step the engine by
 * fixed frames and compare the log. The expected times therefore depend on the exact number of
 * frames run before each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIWidget.h"

using engine::Engine;
using engine::GameObject;
using Anim = UIComponent::AnimationType;

namespace {

class RecordingWidget : public UIWidget {
public:
    std::vector<std::string>* log = nullptr;

protected:
    // An entry reads like "hidden@120 inactive": hook name, time in hundredths of a second, then
    // the active state as it is during the call. Half a unit is added before the cast because
    // summed float steps can land just below the mark; 59.999 would otherwise be cut to 59.
    void Note(const std::string& what) {
        if (!log) return;
        int centis = static_cast<int>(engine::Time::Current().UnscaledTime() * 100.0f + 0.5f);
        log->push_back(what + "@" + std::to_string(centis) + (GetGameObject().ActiveSelf() ? "" : " inactive"));
    }
    void OnShowing() override { Note("showing"); }
    void OnShown() override { Note("shown"); }
    void OnHiding() override { Note("hiding"); }
    void OnHidden() override { Note("hidden"); }
};

struct PartSetup {
    bool present;
    Anim type;
    float duration;
};

struct UIWidgetTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;

    // An absent part gives a null pointer, so the widget is also tested with its background or
    // content unset.
    UIComponent* Part(GameObject* parent, const PartSetup& setup) {
        if (!setup.present) return nullptr;
        GameObject* g = engine.CreateObject("part", &parent->GetTransform());
        g->AddComponent<ui::RectTransform>();
        g->AddComponent<ui::CanvasGroup>();
        auto* c = g->AddComponent<UIComponent>();
        c->animationType = setup.type;
        c->animationDuration = setup.duration;
        return c;
    }
    RecordingWidget* Make(PartSetup bg, PartSetup content, bool startVisible = false, bool active = true) {
        RecordingWidget* w = nullptr;
        engine.Build([&] {
            GameObject* g = engine.CreateObject("widget");
            g->AddComponent<ui::RectTransform>();
            w = g->AddComponent<RecordingWidget>();
            w->log = &log;
            w->startVisible = startVisible;
            w->background = Part(g, bg);
            w->content = Part(g, content);
            // Set last, when the parts are already attached and the fields filled in.
            g->SetActive(active);
        });
        return w;
    }
    // Rounds to the nearest whole frame: 0.2 s gives four frames even if the float division comes
    // out slightly under 4.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
};

const PartSetup kFade25{true, Anim::FadeInOut, 0.25f};
const PartSetup kFade50{true, Anim::FadeInOut, 0.5f};
// Has a duration on purpose: with no animation type those 0.25 s must not delay the notification.
const PartSetup kNone{true, Anim::None, 0.25f};
const PartSetup kMissing{false, Anim::None, 0.0f};

// With fades of 0.25 and 0.5 s the longer one decides. Show at 0.10 s reports shown at 0.60;
// twelve frames later Hide is called at 0.70 and reports hidden at 1.20. When skipping, or without
// animation, both reports come at the time of the call itself, 10 and 70.
TEST_F(UIWidgetTest, NotificationFollowsTheLongerPart) {
    struct Case {
        PartSetup bg, content;
        bool skip;
        int shownAt, hiddenAt;
    };
    // Times in hundredths of a second after the call at 0.10 s.
    const Case cases[] = {
        {kFade25, kFade50, false, 60, 120},  {kFade50, kFade25, false, 60, 120}, {kNone, kNone, false, 10, 70},
        {kMissing, kMissing, false, 10, 70}, {kFade25, kFade50, true, 10, 70},
    };
    for (const auto& c : cases) {
        Engine fresh;  // one clock per case
        log.clear();
        RecordingWidget* w = nullptr;
        fresh.Build([&] {
            GameObject* g = fresh.CreateObject("widget");
            g->AddComponent<ui::RectTransform>();
            w = g->AddComponent<RecordingWidget>();
            w->log = &log;
            // Repeats the fixture's helper because that one creates objects in the fixture's
            // engine, not in this case's own.
            auto part = [&](const PartSetup& s) -> UIComponent* {
                if (!s.present) return nullptr;
                GameObject* p = fresh.CreateObject("part", &g->GetTransform());
                p->AddComponent<ui::CanvasGroup>();
                auto* u = p->AddComponent<UIComponent>();
                u->animationType = s.type;
                u->animationDuration = s.duration;
                return u;
            };
            w->background = part(c.bg);
            w->content = part(c.content);
        });
        fresh.StepFrames(2, 0.05f);  // first frame: resting state, hidden and inactive
        ASSERT_FALSE(w->GetGameObject().ActiveSelf());
        w->Show(c.skip);
        fresh.StepFrames(12, 0.05f);
        w->Hide(c.skip);
        // Read directly after Hide: the object stays active only while a fade is still to play.
        // Without one it is already switched off when Hide returns.
        const bool animated =
            !c.skip && (c.bg.type != Anim::None || c.content.type != Anim::None) && (c.bg.present || c.content.present);
        EXPECT_EQ(w->GetGameObject().ActiveSelf(), animated);
        fresh.StepFrames(12, 0.05f);
        // OnShowing comes before the object is activated.
        std::vector<std::string> expected = {"showing@10 inactive", "shown@" + std::to_string(c.shownAt), "hiding@70",
                                             "hidden@" + std::to_string(c.hiddenAt) + " inactive"};
        EXPECT_EQ(log, expected);
    }
}

TEST_F(UIWidgetTest, FlushRunsThePendingNotificationFirst) {
    auto* w = Make(kFade25, kFade50);
    Run(0.1f);
    log.clear();
    w->Show(false);
    // Only 0.2 s into a show that takes 0.5 s for its longer part, so the shown report is still
    // outstanding.
    Run(0.2f);
    w->Hide(false);  // the pending OnShown runs first
    ASSERT_GE(log.size(), 3u);
    // rfind with position 0 matches at the start of the text only, which makes it a prefix test
    // that ignores the time behind it.
    EXPECT_EQ(log[0].rfind("showing", 0), 0u);
    EXPECT_EQ(log[1].rfind("shown", 0), 0u);
    EXPECT_EQ(log[2].rfind("hiding", 0), 0u);
    Run(0.2f);
    log.clear();
    w->Show(false);  // the pending deactivation and OnHidden run first
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("hidden"), std::string::npos);
    // The old hide is completed in full, deactivation before the hook, and then the new show
    // activates the object again.
    EXPECT_NE(log[0].find("inactive"), std::string::npos);
    EXPECT_EQ(log[1].rfind("showing", 0), 0u);
    EXPECT_TRUE(w->GetGameObject().ActiveSelf());
    Run(0.6f);
    EXPECT_EQ(log.back().rfind("shown", 0), 0u);
    // Show on a shown widget only marks the frame.
    log.clear();
    // Lowered by hand, so that the check below proves this very call raised it.
    w->wasShownThisFrame = false;
    w->Show(false);
    EXPECT_TRUE(w->wasShownThisFrame);
    EXPECT_TRUE(log.empty());
}

TEST_F(UIWidgetTest, RestingStateAfterTheFirstFrame) {
    auto* resting = Make(kFade25, kFade25, false);
    auto* visible = Make(kFade25, kFade25, true);
    // Visibility already follows startVisible before any frame has run; the active state is
    // checked after the first one.
    EXPECT_FALSE(resting->IsVisible());
    EXPECT_TRUE(visible->IsVisible());
    Run(0.05f);
    EXPECT_FALSE(resting->GetGameObject().ActiveSelf());
    EXPECT_FALSE(resting->background->IsVisible());
    EXPECT_FALSE(resting->content->IsVisible());
    EXPECT_TRUE(visible->GetGameObject().ActiveSelf());
    // Settling into the resting state is not a show or a hide, so neither widget may call a hook.
    EXPECT_TRUE(log.empty());

    // Instantiated, initialised, reset and shown in one frame: stays shown.
    engine.RegisterTemplate("Test/Widget", [&](GameObject& root) {
        root.AddComponent<ui::RectTransform>();
        auto* w = root.AddComponent<RecordingWidget>();
        w->log = &log;
    });
    auto* w = engine.Instantiate<RecordingWidget>("Test/Widget");
    ASSERT_NE(w, nullptr);
    w->Init();
    w->Reset();
    w->Show(false);
    // The first of these two frames must not send the widget back to its resting state after the
    // explicit Show.
    Run(0.1f);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_TRUE(w->GetGameObject().ActiveSelf());
}

TEST_F(UIWidgetTest, DestroyDropsThePendingNotification) {
    auto* w = Make(kFade50, kMissing);
    Run(0.05f);
    w->Show(false);
    // Removes the "showing" entry, so whatever is logged from here on would come from the
    // destroyed widget.
    log.clear();
    engine.Destroy(&w->GetGameObject());
    // Twice the 0.5 s fade, long enough for a pending report to have fired.
    Run(1.0f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
