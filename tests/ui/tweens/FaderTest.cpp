/*
 * Checks alpha fades on images, texts and canvas groups: the timing of a loop, what disabling or
 * restarting does to a running fade, and what happens when there is nothing to fade. The image
 * tests share a fixture with playOnEnable off, so each can set its values before it starts the
 * fade. The fader's `sequence` handle is the main evidence: it is set while a fade runs and empty
 * after a finish, a stop or a start that was refused.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/tweens/TweenTestSupport.h"
#include "ui/tweens/CanvasGroupFader.h"
#include "ui/tweens/GraphicFader.h"
#include "ui/tweens/TextFader.h"

using tweentest::Advance;

namespace {

struct GraphicFaderFixture : ::testing::Test {
    engine::Engine e;
    ui::Image* image = nullptr;
    GraphicFader* fader = nullptr;
    int completions = 0;

    void SetUp() override {
        e.Build([&] {
            engine::GameObject* go = e.CreateObject("faded");
            image = go->AddComponent<ui::Image>();
            image->color = {0.2f, 0.4f, 0.6f, 1};
            fader = go->AddComponent<GraphicFader>();
            fader->playOnEnable = false;
            // Counts instead of setting a flag, so that a second completion would be noticed.
            fader->onFadeComplete = [this] { ++completions; };
        });
    }
};

TEST_F(GraphicFaderFixture, LoopingCyclesLastDelayPlusInterval) {
    fader->loop = true;
    fader->initialDelay = 0.5f;
    fader->loopDuration = 1.0f;
    fader->duration = 0.5f;
    fader->FadeGraphic();
    ASSERT_TRUE(fader->sequence);
    // A cycle is initialDelay plus loopDuration, 0.5 + 1.0 = 1.5 s. The fade does not wait for the
    // delay first: at 0.25 s it is already half done.
    EXPECT_FLOAT_EQ(fader->sequence->Duration(false), 1.5f);
    Advance(e, 0.25f);
    EXPECT_GT(image->color.a, 0.1f);
    EXPECT_LT(image->color.a, 0.9f);
    Advance(e, 0.5f);  // 0.75 s: faded in, waiting
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    Advance(e, 0.85f);  // 1.6 s: the next cycle fades again from 0
    EXPECT_LT(image->color.a, 0.5f);
    // Colour stays; only alpha moves.
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    // More than one cycle has passed, yet a looping fade reports no completion.
    EXPECT_EQ(completions, 0);
}

TEST_F(GraphicFaderFixture, DisablingMidFadeEndsAtTargetAndCompletesOnce) {
    fader->loop = false;
    fader->FadeGraphic();
    // Before the end of the fade, so the full alpha below comes from the disabling.
    Advance(e, 0.2f);
    fader->GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fader->sequence);
    // Time goes on to show that the stopped sequence is not still running somewhere and completing
    // a second time.
    Advance(e, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(GraphicFaderFixture, StartingTwiceLeavesOneRunningSequence) {
    fader->loop = true;
    const int before = tween::TweenManager::Current().ActiveCount();
    fader->FadeGraphic();
    // Keeps the first handle, since the second call replaces the fader's own and the old sequence
    // could no longer be asked about.
    auto first = fader->sequence;
    fader->FadeGraphic();
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(fader->sequence->IsActive());
    // One more than before, not two: the first sequence was ended rather than left to fade the
    // same image alongside the second.
    EXPECT_EQ(tween::TweenManager::Current().ActiveCount(), before + 1);
}

TEST_F(GraphicFaderFixture, FinishedFadeClearsItsHandle) {
    fader->loop = false;
    fader->FadeGraphic();
    Advance(e, 0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fader->sequence);
}

TEST_F(GraphicFaderFixture, FadeRestartedFromItsCompletionStaysHeld) {
    fader->loop = false;
    int restarts = 0;
    fader->onFadeComplete = [&] {
        // Restarts on the first completion only, or each fade would start another.
        if (restarts++ == 0) fader->FadeGraphic();
    };
    fader->FadeGraphic();
    Advance(e, 0.6f);
    // The fader empties its handle when a fade finishes. That must not wipe out the new sequence
    // which the callback has just stored there.
    ASSERT_TRUE(fader->sequence);
    EXPECT_TRUE(fader->sequence->IsActive());
}

TEST_F(GraphicFaderFixture, InactiveObjectDoesNotFade) {
    fader->GetGameObject().SetActive(false);
    // 0.7 is neither end of the fade, so finding it unchanged shows that not even the starting
    // alpha was applied.
    image->color.a = 0.7f;
    fader->FadeGraphic();
    EXPECT_FALSE(fader->sequence);
    EXPECT_FLOAT_EQ(image->color.a, 0.7f);
}

TEST(TextFaderTest, FadesItsTextAndSetsAlphaAtOnce) {
    engine::Engine e;
    ui::Text* text = nullptr;
    TextFader* fader = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("label");
        text = go->AddComponent<ui::Text>();
        fader = go->AddComponent<TextFader>();
        fader->loop = false;
    });
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);  // playOnEnable: started from initialAlpha
    Advance(e, 0.6f);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    // Set after the fade has ended, so nothing moves the alpha afterwards.
    fader->SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(text->color.a, 0.3f);
    fader->ResetText();
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
}

TEST(CanvasGroupFaderTest, SkipAndMissingGroup) {
    engine::Engine e;
    CanvasGroupFader* withGroup = nullptr;
    CanvasGroupFader* withoutGroup = nullptr;
    ui::CanvasGroup* group = nullptr;
    e.Build([&] {
        engine::GameObject* a = e.CreateObject("a");
        group = a->AddComponent<ui::CanvasGroup>();
        withGroup = a->AddComponent<CanvasGroupFader>();
        withGroup->playOnEnable = false;
        withGroup->targetAlpha = 0.6f;
        // This object has no CanvasGroup, so starting the fade or setting its alpha must do
        // nothing.
        withoutGroup = e.CreateObject("b")->AddComponent<CanvasGroupFader>();
    });
    // Skipping sets targetAlpha directly, without building a sequence.
    withGroup->StartTween(true);
    EXPECT_FLOAT_EQ(group->alpha, 0.6f);
    EXPECT_FALSE(withGroup->sequence);
    EXPECT_FALSE(withoutGroup->sequence);
    withoutGroup->StartTween(false);
    withoutGroup->SetAlpha(0.5f);  // nothing to set: no crash
    EXPECT_FALSE(withoutGroup->sequence);
    EXPECT_EQ(withGroup->GetCanvasGroupReference(), group);
}

}  // namespace
