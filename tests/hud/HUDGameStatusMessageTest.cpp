/*
 * Checks short status messages in the HUD. A test raises a GameStatusMessageEvent through the
 * EventManager, moves time on by hand and then looks at what the widget shows: a text label, or a
 * picture with an animator trigger. The early tests use a tiny object tree built by StatusScene,
 * while the last two run the widget inside the match screen and borrow only StatusScene::Raise.
 * The checks sit on both sides of each expected show or hide time, so the order of raising and
 * stepping is part of what is tested.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "hud/HUDGameStatusMessage.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"

namespace {

// The smallest tree the widget can work in: a root with one label and one picture as children. The
// references the widget needs are assigned inside Build, so a test gets it fully wired.
struct StatusScene {
    engine::Engine e;
    HUDGameStatusMessage* status = nullptr;
    ui::Text* label = nullptr;
    UIComponent* picture = nullptr;
    float now = 0.0f;

    StatusScene() {
        e.Build([&] {
            engine::GameObject* root = e.CreateObject("Status");
            root->AddComponent<ui::RectTransform>();
            engine::GameObject* l = engine::GameObject::Create("Label", &root->GetTransform());
            l->AddComponent<ui::RectTransform>();
            label = l->AddComponent<ui::Text>();
            engine::GameObject* p = engine::GameObject::Create("Picture", &root->GetTransform());
            p->AddComponent<ui::RectTransform>();
            picture = p->AddComponent<UIComponent>();
            status = root->AddComponent<HUDGameStatusMessage>();
            status->gameStatusLabel = label;
            status->gameStatusAnimationComponet = picture;
        });
        // Two frames run before a test raises anything, so the first check sees the widget after
        // its start. Resetting now makes it count from this point.
        Advance(0.1f);
        now = 0.0f;
    }

    // Steps the hand-driven clock in 50 ms frames.
    void Advance(float seconds) {
        // The margin of 0.0001 absorbs rounding as t grows by 0.05: Advance(0.2f) steps at 0,
        // 0.05, 0.10 and 0.15 and does not add a fifth frame at 0.20. Pass multiples of 0.05,
        // since 0.12 would run three whole frames, 0.15 s, while now grows by 0.12.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) e.Step(0.05f);
        now += seconds;
    }
    bool LabelShown() const { return label->GetGameObject().ActiveSelf(); }

    // Static, so that the match screen tests can use it without a StatusScene. The listeners act
    // before Trigger returns: an animated message without delay is already visible on the next
    // line of a test.
    static void Raise(const char* message, float displayTime, float delay, bool animate, bool sprite) {
        GameStatusMessageEvent m;
        m.message = message;
        m.displayTime = displayTime;
        m.delay = delay;
        m.animate = animate;
        m.isSpriteAnimation = sprite;
        EventManager::Instance()->Trigger(m);
    }
};

TEST(HUDGameStatusMessage, PlainTextWaitsForItsDelayThenShowsForItsDisplayTime) {
    StatusScene s;
    EXPECT_FALSE(s.LabelShown()) << "hidden at start";
    // Shown from 0.5 s to 1.5 s. The checks at 0.4, 0.6, 1.4 and 1.7 s stay at least two frames
    // away from those edges.
    StatusScene::Raise("Body found", 1.0f, 0.5f, false, false);
    s.Advance(0.4f);
    EXPECT_FALSE(s.LabelShown()) << "still inside the delay";
    s.Advance(0.2f);
    EXPECT_TRUE(s.LabelShown());
    EXPECT_EQ(s.label->GetText(), "Body found");
    s.Advance(0.8f);  // 1.4 s
    EXPECT_TRUE(s.LabelShown());
    s.Advance(0.3f);  // 1.7 s
    EXPECT_FALSE(s.LabelShown()) << "gone after delay + displayTime";
}

TEST(HUDGameStatusMessage, AnimatedTextPopsInRestsAndPopsOut) {
    StatusScene s;
    StatusScene::Raise("Sabotage!", 1.0f, 0.0f, true, false);
    EXPECT_TRUE(s.LabelShown()) << "no delay: at once";
    s.Advance(1.5f);
    EXPECT_TRUE(s.LabelShown()) << "0.3 in + 1.0 rest + 0.3 out";
    s.Advance(0.2f);
    EXPECT_FALSE(s.LabelShown());
    EXPECT_EQ(s.status->textLabelTween, nullptr);

    StatusScene::Raise("first", 1.0f, 0.0f, true, false);
    // The first message is at rest here and would end 1.1 s from now. If its tween kept running,
    // the label would already be gone at the check 1.5 s after the second message.
    s.Advance(0.5f);
    StatusScene::Raise("second", 1.0f, 0.0f, true, false);
    EXPECT_TRUE(s.LabelShown()) << "the second restarts the pop";
    EXPECT_EQ(s.label->GetText(), "second");
    s.Advance(1.5f);
    EXPECT_TRUE(s.LabelShown()) << "timed from the second message";
    s.Advance(0.2f);
    EXPECT_FALSE(s.LabelShown());
}

TEST(HUDGameStatusMessage, SpriteAnimationFiresItsTriggerInsteadOfText) {
    StatusScene s;
    // The trigger is due at 0.25 s and the hide at 1.25 s, so the checks at 0.2, 0.3 and 1.4 s
    // enclose both.
    StatusScene::Raise("TaskCompleted", 1.0f, 0.25f, true, true);
    s.Advance(0.2f);
    EXPECT_EQ(s.status->gameStatusAnimatorTrigger, "");
    EXPECT_FALSE(s.picture->IsVisible());
    s.Advance(0.1f);
    EXPECT_EQ(s.status->gameStatusAnimatorTrigger, "TaskCompleted");
    EXPECT_TRUE(s.picture->IsVisible());
    EXPECT_FALSE(s.LabelShown()) << "no text for an animation";
    s.Advance(1.1f);
    EXPECT_FALSE(s.picture->IsVisible());
}

// In the match HUD: one announcement place; a new message takes it over instead of piling up,
// and an earlier message's hide still runs at its own time.
TEST(HUDGameStatusMessage, TheMatchHudShowsOneMessageAtATime) {
    hudtest::GameScreen s;
    s.match->AddPlayer(1, "Ann", true);
    s.Configure();
    s.State(GameState::InGame);
    s.Frames(3);
    auto* status = s.Find<HUDGameStatusMessage>();
    ASSERT_NE(status, nullptr);
    ui::Text* label = status->gameStatusLabel.Get();
    UIComponent* picture = status->gameStatusAnimationComponet.Get();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(picture, nullptr);

    // A task completion: the animation 0.25 s later, for 1 s.
    StatusScene::Raise("TaskCompleted", 1.0f, 0.25f, true, true);
    s.Frames(12);  // 0.2 s
    EXPECT_FALSE(picture->IsVisible());
    s.Frames(6);  // 0.3 s
    EXPECT_TRUE(picture->IsVisible());
    EXPECT_EQ(status->gameStatusAnimatorTrigger, "TaskCompleted");
    s.Frames(12);
    std::string error;
    EXPECT_TRUE(s.Shot("game_status_task_completed.png", &error)) << error;
    // A second completion 0.5 s into the first fires its trigger over it; the first one's hide
    // (at 1.25 s) still comes first.
    StatusScene::Raise("TaskCompleted", 1.0f, 0.0f, true, true);
    // The second message alone would keep the picture up until 1.5 s, so finding it hidden at 1.4
    // s shows that the first message's timer did it.
    s.Frames(24);  // 0.9 s
    EXPECT_TRUE(picture->IsVisible());
    s.Frames(30);  // 1.4 s
    EXPECT_FALSE(picture->IsVisible()) << "hidden by the first message's own timer";

    // Texts replace each other in the one label.
    StatusScene::Raise("First", 1.0f, 0.0f, true, false);
    s.Frames(30);
    StatusScene::Raise("Second", 1.0f, 0.0f, true, false);
    s.Frames(30);
    EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(label->GetText(), "Second");
    EXPECT_TRUE(s.Shot("game_status_text.png", &error)) << error;
    // By now 2 s have passed since "Second", well over its 1.6 s of pop in, rest and pop out.
    s.Frames(90);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
}

TEST(HUDGameStatusMessage, TheControllerEntersTheMessageStateAndStopAnimationEmptiesIt) {
    hudtest::GameScreen s;
    s.match->AddPlayer(1, "Ann", true);
    s.Configure();
    s.State(GameState::InGame);
    s.Frames(3);
    auto* status = s.Find<HUDGameStatusMessage>();
    ASSERT_NE(status, nullptr);
    animation::Animator* animator = status->gameStatusAnimator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("EmptyState"));

    // In the empty state, stopping cuts a running text pop short.
    StatusScene::Raise("Hello", 1.0f, 0.0f, true, false);
    // Six frames are 0.1 s, still within the 0.3 s pop in, so there is a running tween to cut
    // short.
    s.Frames(6);
    ASSERT_NE(status->textLabelTween, nullptr);
    status->StopAnimation();
    EXPECT_EQ(status->textLabelTween, nullptr);
    EXPECT_FALSE(status->gameStatusLabel->GetGameObject().ActiveSelf());

    // Elsewhere it fires "Empty" and hides the picture.
    StatusScene::Raise("TaskCompleted", 5.0f, 0.0f, true, true);
    EXPECT_TRUE(animator->IsTriggerSet("TaskCompleted")) << "the message fires its trigger";
    EXPECT_TRUE(status->gameStatusAnimationComponet->IsVisible());
    s.Frames(1);
    // Puts the animator directly into a state other than the empty one, which makes StopAnimation
    // take its second path. The message lasts 5 s, so a picture hidden within the next 30 frames
    // was hidden by the stop and not by its own timer.
    animator->Play("TaskCompleted");
    status->StopAnimation();
    EXPECT_TRUE(animator->IsTriggerSet("Empty"));
    s.Frames(30);
    EXPECT_FALSE(status->gameStatusAnimationComponet->IsVisible());
}

}  // namespace
