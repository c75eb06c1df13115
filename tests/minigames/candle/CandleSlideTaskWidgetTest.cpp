/*
 * Plays the candle mini-game from picking up the match to the lit candle, with taps and timed
 * swipes in a task bench. A swipe of suitable speed lights the match and enables the candle
 * button; a tap on the candle then starts a carry, and the task completes when the match arrives.
 * The other tests break this chain at different points: a tap too early, strikes that are too fast
 * or slow, and closing before or during the carry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/localization/LocalizationService.h"
#include "minigames/candle/CandleSlideTaskWidget.h"
#include "minigames/candle/CandleTemplates.h"
#include "platform/render/Material.h"
#include "tests/minigames/SlideDriver.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kTry = "Sounds/SFX/Minigames/Mansion/SFX_MatchboxTry";

struct CandleFixture : ::testing::Test {
    taskbench::TaskBench bench{CandleTemplates::Register};
    CandleSlideTaskWidget* w = nullptr;
    HUDCardSlide* match = nullptr;
    void SetUp() override {
        w = bench.Open<CandleSlideTaskWidget>("CandleSlideTaskWidget");
        ASSERT_NE(w, nullptr);
        match = w->slideElement.Get();
        ASSERT_NE(match, nullptr);
        bench.Step();
        bench.Step();
    }
    Vector2 MatchAt() const { return slidedriver::At(*match); }
    void PickMatch() { slidedriver::Pick(bench, *match); }
    void Strike(float seconds) { slidedriver::Swipe(bench, *match, seconds); }
    bool Shown(const char* name) const { return bench.Find(name)->ActiveSelf(); }
    // The two keywords are separate switches, so both are checked: one on and the other off. 0.15
    // has no exact float form and needs a tolerance, while 4 can be compared directly.
    static bool OutlineOn(ui::Image* image) {
        const auto& m = image->GetMaterialInstance();
        return m.IsKeywordEnabled("_USEBREATHINGLIGHT_ON") && !m.IsKeywordEnabled("_USEBREATHINGLIGHT_OFF") &&
               m.GetFloat("_BorderThickness") == 4 && std::abs(m.GetFloat("_HighlightValue") - 0.15f) < 1e-6f;
    }
    // Stricter than the negation of OutlineOn: a material left half switched, say with the keyword
    // off but the border still 4, fails both checks.
    static bool OutlineOff(ui::Image* image) {
        const auto& m = image->GetMaterialInstance();
        return m.IsKeywordEnabled("_USEBREATHINGLIGHT_OFF") && !m.IsKeywordEnabled("_USEBREATHINGLIGHT_ON") &&
               m.GetFloat("_BorderThickness") == 0 && m.GetFloat("_HighlightValue") == 0;
    }
    int Count(const std::string& clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), clip));
    }
};

TEST_F(CandleFixture, AGoodStrikeThenATapOnTheCandleLightsItAndCompletes) {
    EXPECT_FALSE(Shown("MatchFire"));
    EXPECT_FALSE(Shown("CandleFire"));
    EXPECT_FALSE(w->candleButton->interactable);
    EXPECT_TRUE(OutlineOn(w->stickImage.Get()));
    EXPECT_TRUE(OutlineOff(w->candleImage.Get()));
    // With one shared material, switching the outline on for the match would also switch it on for
    // the candle.
    EXPECT_NE(w->stickImage->Material(), w->candleImage->Material()) << "private copies";
    EXPECT_FALSE(bench.Screenshot("CandleSlideTaskWidget").empty());

    PickMatch();
    EXPECT_TRUE(bench.Played("Sounds/SFX/Minigames/Mansion/SFX_MatchboxPickMatch"));
    // 0.8 s lies inside the accepted range; the tests below use 0.15 s as too fast and 2.2 s as
    // too slow.
    Strike(0.8f);
    EXPECT_TRUE(bench.Played("Sounds/SFX/Minigames/Mansion/SFX_MatchboxSuccess"));
    EXPECT_TRUE(Shown("MatchFire"));
    EXPECT_TRUE(w->isCandleFireActive);
    EXPECT_TRUE(w->candleButton->interactable);
    EXPECT_TRUE(OutlineOn(w->candleImage.Get()));
    bench.Step();
    bench.Screenshot("CandleSlideTaskWidget_Lit");

    bench.Click(bench.CentreOf("Candle"));
    EXPECT_TRUE(w->isWaitingToCandleFire);
    EXPECT_EQ(bench.completed, 0) << "the match is still on its way";
    EXPECT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 10));
    EXPECT_TRUE(bench.Played("Sounds/SFX/Minigames/Mansion/SFX_CandleIgnit"));
    EXPECT_TRUE(Shown("CandleFire"));
    const auto t = w->candleFireTarget->Position();
    EXPECT_NEAR(MatchAt().x, t.x, 1);
    EXPECT_NEAR(MatchAt().y, t.y, 1);
    // By now the widget has closed itself, and that closing must not report a second completion.
    bench.StepFor(0.75f);
    EXPECT_FALSE(w->IsVisible());
    EXPECT_EQ(bench.completed, 1);
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(CandleFixture, TheCarryTakesSixTenthsOfASecond) {
    PickMatch();
    Strike(0.8f);
    bench.Click(bench.CentreOf("Candle"));
    // The two checks bracket the carry's end: not done 0.5 s after the click returns, done at 0.7
    // s.
    bench.StepFor(0.5f);
    EXPECT_EQ(bench.completed, 0);
    bench.StepFor(0.2f);
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(CandleFixture, TappingTheCandleBeforeAGoodStrikeDoesNothing) {
    bench.Click(bench.CentreOf("Candle"));
    w->OnTriggerButton();  // even called directly, the unlit match is not carried
    // One second is longer than the carry takes, so a carry started by mistake would have
    // completed by now.
    bench.StepFor(1);
    EXPECT_FALSE(w->isWaitingToCandleFire);
    EXPECT_EQ(bench.completed, 0);
    EXPECT_FALSE(Shown("CandleFire"));
}

TEST_F(CandleFixture, BadStrikesShowTheHintAndPlayAFailedStrike) {
    struct Case {
        const char* name;
        float seconds;
        const char* key;
    };
    const Case cases[] = {{"too fast", 0.15f, "minigame_card_slide_fast"},
                          {"too slow", 2.2f, "minigame_card_slide_slow"}};
    // Picked only once, since a rejected match stays on its track and can be struck again without
    // another tap.
    PickMatch();
    int tries = 0;
    for (const auto& c : cases) {
        Strike(c.seconds);
        EXPECT_EQ(w->panelLabel->GetText(), LocalizationService::Instance()->Translate(c.key)) << c.name;
        int played = 0;
        for (int v = 1; v <= 4; ++v) played += Count(kTry + std::to_string(v));
        // Count covers the whole test, so the expected total grows with the cases: 1 after the
        // first strike, 2 after the second.
        EXPECT_EQ(played, ++tries) << c.name;
        EXPECT_FALSE(w->isCandleFireActive) << c.name;
        EXPECT_FALSE(Shown("MatchFire")) << c.name;
        EXPECT_FALSE(w->candleButton->interactable) << c.name;
        // Gives the match time to return to the track's start, where the next strike presses.
        bench.StepFor(1.25f);
    }
}

TEST_F(CandleFixture, FailedStrikeVariantsAreOneToFour) {
    bench.e.GetRandom().Seed(7);
    PickMatch();
    for (int i = 0; i < 24; ++i) {
        Strike(0.1f);
        bench.StepFor(1.25f);
    }
    int total = 0;
    for (int v = 1; v <= 4; ++v) total += Count(kTry + std::to_string(v));
    EXPECT_EQ(total, 24) << "every failed strike plays one of the four variants";
    // 0 and 5 are the neighbours of the valid range, so a variant number off by one would show up
    // here.
    EXPECT_EQ(Count(kTry + std::string("0")) + Count(kTry + std::string("5")), 0);
}

TEST_F(CandleFixture, ClosingDuringTheCarryCompletesOnceAndReopeningStartsUnlit) {
    PickMatch();
    Strike(0.8f);
    bench.Click(bench.CentreOf("Candle"));
    bench.StepFor(0.2f);
    // The tap has already been made, so hiding completes the task at once, about 0.2 s into the
    // carry. The two seconds after it run past the carry's normal end to show that it adds
    // nothing.
    w->Hide(false);
    EXPECT_EQ(bench.completed, 1);
    bench.StepFor(2);
    EXPECT_EQ(bench.completed, 1) << "the carry's end does not complete again";
    EXPECT_FALSE(w->isCandleFireActive);
    EXPECT_FALSE(w->candleButton->interactable);
    EXPECT_TRUE(OutlineOff(w->candleImage.Get()));

    w->Show(false);
    bench.Step();
    EXPECT_FALSE(Shown("MatchFire"));
    EXPECT_FALSE(Shown("CandleFire"));
    EXPECT_FALSE(w->isWaitingToCandleFire);
    EXPECT_TRUE(match->canDrag);
}

TEST_F(CandleFixture, ClosingBeforeTheTapLosesTheLitMatch) {
    PickMatch();
    Strike(0.8f);
    // Lighting the match alone earns nothing: without the tap on the candle, hiding does not
    // complete the task and the next opening starts over.
    w->Hide(false);
    EXPECT_EQ(bench.completed, 0);
    w->Show(false);
    bench.Step();
    EXPECT_FALSE(w->isCandleFireActive);
    EXPECT_FALSE(Shown("MatchFire"));
    EXPECT_FALSE(w->candleButton->interactable);
}

}  // namespace
