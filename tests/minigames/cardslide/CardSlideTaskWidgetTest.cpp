/*
 * Plays the card swipe mini-game in a task bench, from picking the card to the charged machine. An
 * accepted swipe starts a one-second opening in which four bulbs light up; only then does holding
 * the energy button add charge, and a full charge completes the task. Further tests cover rejected
 * swipes, a charge that runs down when the button is let go, and hiding in the middle of the
 * opening.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/localization/LocalizationService.h"
#include "minigames/cardslide/CardSlideTaskWidget.h"
#include "minigames/cardslide/CardSlideTemplates.h"
#include "tasks/TaskSound.h"
#include "tests/minigames/PieceBench.h"
#include "tests/minigames/SlideDriver.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
using haptics::HapticType;

struct CardSlide : ::testing::Test {
    taskbench::TaskBench bench{CardSlideTemplates::Register};
    CardSlideTaskWidget* w = nullptr;
    HUDCardSlide* card = nullptr;
    void SetUp() override {
        w = bench.Open<CardSlideTaskWidget>("CardSlideTaskWidget");
        ASSERT_NE(w, nullptr);
        card = w->slideElement.Get();
        ASSERT_NE(card, nullptr);
        bench.Step();
        bench.Step();
    }
    void PickCard() { slidedriver::Pick(bench, *card); }
    void Swipe(float seconds) { slidedriver::Swipe(bench, *card, seconds); }
    // A failed assertion here leaves only this helper, and the calling test runs on.
    void Accept() {
        PickCard();
        Swipe(0.8f);
        ASSERT_TRUE(bench.Played(CardSlideTaskWidget::kSuccess));
    }
    std::string Label(const char* key) const { return LocalizationService::Instance()->Translate(key); }
    // Returns the bare sprite pointer, so the LED's state is told by identity with ledOff,
    // ledRight or ledWrong.
    const render::Sprite* Led() const { return w->slideLedImage.Get()->sprite.get(); }
    int BulbsLit() const {
        int n = 0;
        for (auto& b : w->bulbsThunder) n += b.Get()->ActiveSelf();
        return n;
    }
    ui::Button* Energy() const { return w->buttonHold.Get()->GetButtonReference(); }
    float Bar() const { return w->progressBars[0].Get()->FillAmount(); }
};

TEST_F(CardSlide, AGoodSwipeOpensTheMachineAndHoldingTheButtonChargesIt) {
    EXPECT_FALSE(bench.Screenshot("CardSlideTaskWidget").empty());
    EXPECT_EQ(w->panelLabel.Get()->GetText(), Label(CardSlideTaskWidget::kInstructions));
    EXPECT_EQ(Led(), w->ledOff.get());
    EXPECT_EQ(BulbsLit(), 0);
    EXPECT_FALSE(Energy()->interactable);
    ASSERT_EQ(w->progressBars.size(), 2u);
    EXPECT_FLOAT_EQ(Bar(), 0);

    PickCard();
    EXPECT_TRUE(bench.Played(CardSlideTaskWidget::kSwipeCard));
    EXPECT_LT(bench.Find("Wallet")->GetComponent<ui::Image>()->color.a, 1) << "the wallet fades";
    Swipe(0.8f);
    EXPECT_TRUE(bench.Played(CardSlideTaskWidget::kReactorSwipe));
    EXPECT_TRUE(bench.Played(CardSlideTaskWidget::kSuccess));
    EXPECT_TRUE(bench.Played(CardSlideTaskWidget::kOpen));
    EXPECT_EQ(w->panelLabel.Get()->GetText(), Label(CardSlideTaskWidget::kAccepted));
    EXPECT_EQ(Led(), w->ledRight.get());
    EXPECT_FALSE(card->canDrag);

    // Four bulbs over the 1 s opening: at 0.25, 0.5, 0.75 and 1.0 s; holding meanwhile charges nothing.
    const Vector2 button = bench.CentreOf("EnergyButton");
    bench.Press(button);
    const float dt = 1.0f / 60;
    struct Mark {
        float at;
        int lit;
    };
    const Mark marks[] = {{0.23f, 0}, {0.27f, 1}, {0.48f, 1}, {0.52f, 2},
                          {0.73f, 2}, {0.77f, 3}, {0.97f, 3}, {1.03f, 4}};
    // Each mark sits about 0.02 s before or after a bulb's time, slightly more than one frame of
    // 0.0167 s. For 0.23 the loop stops at frame 14, 0.233 s, with no bulb; for 0.27 it stops at
    // frame 17, 0.283 s, with one.
    float t = 2 * dt;  // the press stepped two frames
    for (const Mark& m : marks) {
        for (; t < m.at; t += dt) bench.Step(dt);
        EXPECT_EQ(BulbsLit(), m.lit) << m.at;
        // The last mark is left out because the machine is open by then and the button, still
        // held, has begun to charge it.
        if (m.at < 1) EXPECT_FLOAT_EQ(Bar(), 0) << "no charge while opening";
    }
    EXPECT_TRUE(w->isMachineOpen);
    EXPECT_TRUE(TaskSound::IsPlaying(w->openedLoop));
    EXPECT_GT(w->currentFillDuration, 0) << "charging starts once the machine is open";
    // The charge from this hold has to run down to zero first, so that the next hold is measured
    // from empty.
    bench.Release(button);
    ASSERT_TRUE(bench.StepUntil([&] { return w->currentFillDuration <= 0; }, 2));

    bench.Press(button);
    bench.Step();  // the hold starts on the frame after the press
    EXPECT_TRUE(w->isHoldingbutton);
    EXPECT_TRUE(bench.Played(CardSlideTaskWidget::kFill));
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 3));
    EXPECT_FLOAT_EQ(Bar(), 1);
    EXPECT_FLOAT_EQ(w->progressBars[1].Get()->FillAmount(), 1);
    EXPECT_TRUE(w->isCompleted);
    EXPECT_FALSE(Energy()->interactable);
    EXPECT_TRUE(bench.Played(CardSlideTaskWidget::kButton));
    EXPECT_EQ(w->panelLabel.Get()->GetText(), Label(CardSlideTaskWidget::kThanks));
    bench.Release(button);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 3));
    EXPECT_EQ(bench.completed, 1);
    EXPECT_FALSE(w->openedLoop.Get()) << "the hum stops with the widget";
}

TEST_F(CardSlide, ARejectedSwipeSaysWhyAndTheLedGoesOffOnlyBackAtTheStart) {
    struct Case {
        const char* name;
        float seconds;
        const char* key;
    };
    const Case cases[] = {{"too fast", 0.15f, CardSlideTaskWidget::kFast},
                          {"too slow", 2.2f, CardSlideTaskWidget::kSlow}};
    int fails = 0;
    for (const Case& c : cases) {
        // The card is picked anew for each case because the hide and show at the end of the loop
        // put the widget back to its opening state.
        PickCard();
        Swipe(c.seconds);
        ++fails;
        EXPECT_EQ(w->panelLabel.Get()->GetText(), Label(c.key)) << c.name;
        EXPECT_EQ(Led(), w->ledWrong.get()) << c.name;
        EXPECT_EQ(piecebench::Count(bench.haptics->played, HapticType::Failure), fails) << c.name;
        // The LED must still show the rejection after 1.0 s and be off after 1.4 s, so the card's
        // return ends between the two.
        bench.StepFor(1.0f);
        EXPECT_EQ(Led(), w->ledWrong.get()) << c.name << ": still gliding back";
        bench.StepFor(0.4f);
        EXPECT_EQ(Led(), w->ledOff.get()) << c.name;
        EXPECT_FALSE(w->isMachineOpen);
        w->Hide(true);
        w->Show(false);
        bench.Step();
    }
    auto clips = bench.SoundsPlayed();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string(CardSlideTaskWidget::kFail)), 2);
    EXPECT_EQ(bench.completed, 0);
}

TEST_F(CardSlide, ALetGoChargeRunsDownAndResumesFromWhatIsLeft) {
    Accept();
    ASSERT_TRUE(bench.StepUntil([&] { return w->isMachineOpen; }, 3));
    const Vector2 button = bench.CentreOf("EnergyButton");
    bench.Press(button);
    ASSERT_TRUE(bench.StepUntil([&] { return w->currentFillDuration >= 0.6f; }, 3));
    bench.Release(button);
    // The charge drains as fast as it fills: 0.6 less 0.2 s leaves 0.4. The tolerance of 0.04
    // leaves room for about two frames of 0.0167 s.
    bench.StepFor(0.2f);
    EXPECT_NEAR(w->currentFillDuration, 0.4f, 0.04f);
    // A full charge takes one second, so the bar's fraction and the seconds held are the same
    // number.
    EXPECT_NEAR(Bar(), w->currentFillDuration, 1e-5f);
    bench.Press(button);
    // 0.4 plus 0.5 makes 0.9, just short of full; the next 0.2 s carry it past 1. Had the charge
    // restarted from zero, it would reach only 0.7 and the last check would fail.
    bench.StepFor(0.5f);
    EXPECT_EQ(bench.completed, 0);
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed == 1; }, 0.2f)) << "0.6 s of holding were left";
}

TEST_F(CardSlide, HidingDuringTheOpeningCancelsTheBulbsAndTheOpenStep) {
    Accept();
    // Past the first bulb at 0.25 s but before the second at 0.5 s.
    bench.StepFor(0.3f);
    EXPECT_EQ(BulbsLit(), 1);
    w->Hide(true);
    bench.StepFor(1.5f);
    // Hiding stops the bulbs still to come but leaves the lit one as it is; it goes dark only once
    // the widget is shown again.
    EXPECT_EQ(BulbsLit(), 1);
    EXPECT_FALSE(w->isMachineOpen);
    EXPECT_FALSE(bench.Played(CardSlideTaskWidget::kLoop));
    w->Show(false);
    // Longer than the whole opening, so a step left over from before the hide would have lit bulbs
    // or opened the machine.
    bench.StepFor(1.5f);
    EXPECT_EQ(BulbsLit(), 0);
    EXPECT_FALSE(w->isMachineOpen) << "the machine opens again only after a new swipe";
    EXPECT_EQ(Led(), w->ledOff.get());
    EXPECT_TRUE(card->canDrag);
}

}  // namespace
