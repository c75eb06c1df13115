/*
 * Starts one-second linear tweens on an image, a canvas group, a rect and a slider that share one
 * game object, then steps the engine by hand and compares the values halfway and at the end. Time
 * moves only through the engine's steps, so the expected values follow from the step count.
 * Between the two checks it completes the tweens of one target early and destroys another target,
 * and at the end no tween may be left active.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UITweens.h"
#include "tests/support/UiTestKit.h"

using engine::Vector2;

TEST(UITweensTest, UiValuesFollowTheirTweensOnTheHandDrivenClock) {
    engine::Engine e;
    testsupport::InstallUi(e, 320, 240);
    tween::TweenManager& manager = tween::TweenSystem::ManagerOf(e);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    ui::Image* img = testsupport::MakeImage(canvas->GetTransform(), "Img", 0, 0, 50, 50, engine::Color::White());
    auto* group = img->GetGameObject().AddComponent<ui::CanvasGroup>();
    auto* slider = img->GetGameObject().AddComponent<ui::Slider>();
    ui::RectTransform* rt = img->GetRectTransform();
    img->type = ui::Image::Type::Filled;

    ui::FadeTo(img, 0, 1)->SetEase(tween::Ease::Linear);
    ui::FadeTo(group, 0.5f, 1)->SetEase(tween::Ease::Linear);
    ui::AnchorPosTo(rt, {100, 40}, 1)->From({0, 0}).SetEase(tween::Ease::Linear);
    ui::SizeDeltaTo(rt, {150, 50}, 1)->SetEase(tween::Ease::Linear);
    ui::FillAmountTo(img, 0, 1)->SetEase(tween::Ease::Linear);
    ui::SliderValueTo(slider, 1, 1)->SetEase(tween::Ease::Linear);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 0}));  // the from-value applies at once
    // Thirty steps of 1/60 s make 0.5 s, half of each tween.
    for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
    EXPECT_NEAR(img->color.a, 0.5f, 0.02f);
    // From 1 to 0.5, the halfway value is 0.75.
    EXPECT_NEAR(group->alpha, 0.75f, 0.02f);
    EXPECT_NEAR(rt->AnchoredPosition().x, 50, 2);
    EXPECT_NEAR(rt->Size().x, 100, 2);  // 50 to 150
    EXPECT_NEAR(img->FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(slider->Value(), 0.5f, 0.02f);

    // Killing with completion by target lands the image's tweens on their end values.
    EXPECT_EQ(tween::Complete(img), 2);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0);
    // A destroyed component's tween stops without touching it.
    engine::Destroy(slider);
    // With the first 30 steps this makes 70/60 s, past the one-second end.
    for (int i = 0; i < 40; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{100, 40}));
    EXPECT_EQ(rt->Size(), (Vector2{150, 50}));
    EXPECT_EQ(manager.ActiveCount(), 0);
}
