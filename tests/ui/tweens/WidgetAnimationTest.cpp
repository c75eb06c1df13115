/*
 * Drives five UI tween components on a real engine and checks what they leave on transforms,
 * sliders and labels. Widgets are put together inside Build, a tween starts by a direct call or on
 * its own, and Advance then steps the engine in 0.01 s frames, so a test can look at a chosen
 * moment in the middle of a tween as well as after its end. The sampled times depend on the
 * components' default durations wherever a test sets none, so changing a default can break these
 * checks.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/ui/tweens/TweenTestSupport.h"
#include "ui/tweens/AnchoredMovementAnimation.h"
#include "ui/tweens/FlipObject.h"
#include "ui/tweens/JumpRectTransformAnimation.h"
#include "ui/tweens/SliderAnimation.h"
#include "ui/tweens/SliderText.h"

using engine::Vector2;
using engine::Vector3;
using tweentest::Advance;

namespace {

TEST(FlipObjectTest, FlippingTwiceShowsTheFrontAgain) {
    engine::Engine e;
    FlipObject* flip = nullptr;
    engine::GameObject *card = nullptr, *front = nullptr, *back = nullptr;
    e.Build([&] {
        card = e.CreateObject("card");
        front = e.CreateObject("front", &card->GetTransform());
        back = e.CreateObject("back", &card->GetTransform());
        // The back starts hidden to match the unflipped state, so the later checks see both faces
        // change over.
        back->SetActive(false);
        flip = e.CreateObject("flipper")->AddComponent<FlipObject>();
        flip->container = card;
        flip->frontInfo = front;
        flip->backInfo = back;
    });
    flip->FlipContainer();
    Advance(e, 0.05f);
    EXPECT_TRUE(front->ActiveSelf());  // faces swap only once squeezed
    // This brings the total to 0.15 s, past the swap but before the card has to be back at full
    // width, which is checked at 0.3 s.
    Advance(e, 0.1f);
    EXPECT_FALSE(front->ActiveSelf());
    EXPECT_TRUE(back->ActiveSelf());
    EXPECT_TRUE(flip->IsFlipped());
    Advance(e, 0.15f);
    EXPECT_EQ(card->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    // The second flip enters through the click handler, which must toggle the same state as
    // FlipContainer did.
    flip->OnFlipClicked();
    Advance(e, 0.3f);
    EXPECT_TRUE(front->ActiveSelf());
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_FALSE(flip->IsFlipped());
}

TEST(FlipObjectTest, WithoutContainerNothingHappens) {
    engine::Engine e;
    FlipObject* flip = e.CreateObject("flipper")->AddComponent<FlipObject>();
    flip->FlipContainer();
    // The wait is as long as a whole flip above, so a flip that merely started late would be
    // noticed too.
    Advance(e, 0.3f);
    EXPECT_FALSE(flip->IsFlipped());
}

TEST(SliderTest, AnimationAndTextFollowTheValue) {
    engine::Engine e;
    ui::Slider* slider = nullptr;
    SliderAnimation* anim = nullptr;
    ui::Text* text = nullptr;
    e.Build([&] {
        engine::GameObject* s = e.CreateObject("slider");
        s->AddComponent<ui::RectTransform>();
        slider = s->AddComponent<ui::Slider>();
        slider->SetMaxValue(5);
        anim = s->AddComponent<SliderAnimation>();
        engine::GameObject* label = e.CreateObject("label");
        text = label->AddComponent<ui::Text>();
        // Linked inside Build, so the label already reads 0/5 when Build returns, with no frame
        // stepped.
        label->AddComponent<SliderText>()->sliderReference = slider;
    });
    EXPECT_EQ(text->GetText(), "0/5");
    anim->StartTween(3, false);
    Advance(e, 0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_EQ(text->GetText(), "3/5");
    // With true as second argument the value and the label change within the call. It also shows
    // the number format: 3 is written without decimals, 1.5 keeps its fraction.
    anim->StartTween(1.5f, true);
    EXPECT_FLOAT_EQ(slider->Value(), 1.5f);
    EXPECT_EQ(text->GetText(), "1.5/5");
    // Stopping a running tween ends it at its value.
    anim->StartTween(4, false);
    anim->StopTween();
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    // The handle must be empty after a stop, so it can be tested to see whether a tween is
    // running.
    EXPECT_FALSE(anim->sliderTween);
}

TEST(AnchoredMovementAnimationTest, MovesAfterTheDelayCompletesAndResets) {
    engine::Engine e;
    AnchoredMovementAnimation* move = nullptr;
    ui::RectTransform* rt = nullptr;
    int completions = 0;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("entry");
        rt = go->AddComponent<ui::RectTransform>();
        rt->SetAnchoredPosition({7, 8});
        move = go->AddComponent<AnchoredMovementAnimation>();
        move->playOnEnable = false;
        move->loop = false;
        move->from = {35, 0, 0};
        move->to = {0, 0, 0};
        move->initialDelay = 0.2f;
        move->onMovementComplete = [&] { ++completions; };
    });
    EXPECT_EQ(move->initialAnchoredPosition, (Vector2{7, 8}));
    move->StartTween();
    // The start position is applied by StartTween itself, before the delay begins to run.
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{35, 0}));
    // 15 frames make 0.15 s, still inside the 0.2 s delay, so the entry must not have moved. The
    // 60 frames after that reach 0.75 s, which has to cover the delay and the default duration.
    Advance(e, 0.15f);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{35, 0}));
    Advance(e, 0.6f);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move->sequence);
    // The reset goes back to the position held before any tween, (7, 8), and not to either end of
    // the movement.
    move->ResetAnchoredPosition();
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{7, 8}));
}

TEST(AnchoredMovementAnimationTest, LoopWaitsDelayAndLoopDelayEachCycle) {
    engine::Engine e;
    AnchoredMovementAnimation* move = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("entry");
        go->AddComponent<ui::RectTransform>();
        move = go->AddComponent<AnchoredMovementAnimation>();
        move->playOnEnable = false;
        move->initialDelay = 0.2f;
        move->loopDelay = 1.0f;
        move->duration = 0.5f;
    });
    move->StartTween();
    ASSERT_TRUE(move->sequence);
    // One cycle is 0.2 delay + 0.5 movement + 1.0 loop delay = 1.7 s. Duration(false) leaves the
    // repeats out, which is why it is finite although the sequence loops forever.
    EXPECT_FLOAT_EQ(move->sequence->Duration(false), 1.7f);
    EXPECT_TRUE(move->sequence->IsInfinite());
}

TEST(JumpRectTransformAnimationTest, JumpsInPlaceAndNeedsARectTransform) {
    engine::Engine e;
    JumpRectTransformAnimation* jump = nullptr;
    JumpRectTransformAnimation* plain = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("coin");
        go->AddComponent<ui::RectTransform>()->SetAnchoredPosition({3, 4});
        jump = go->AddComponent<JumpRectTransformAnimation>();
        jump->loop = false;
        plain = e.CreateObject("plain")->AddComponent<JumpRectTransformAnimation>();
    });
    // No StartTween is called here: the jump begins by itself once built, while the object without
    // a RectTransform gets no sequence.
    ASSERT_TRUE(jump->sequence);
    EXPECT_FALSE(plain->sequence);
    const Vector3 start = jump->GetTransform().LocalPosition();
    // 8 frames in, the coin must be above its start. After 0.58 s in total the single jump is
    // over, and the small tolerance allows for float rounding on landing.
    Advance(e, 0.08f);
    EXPECT_GT(jump->GetTransform().LocalPosition().y, start.y);
    Advance(e, 0.5f);
    EXPECT_NEAR(jump->GetTransform().LocalPosition().x, start.x, 1e-3f);
    EXPECT_NEAR(jump->GetTransform().LocalPosition().y, start.y, 1e-3f);
}

}  // namespace
