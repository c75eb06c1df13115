/*
 * Exercises the cockroach's life in play: crawling out, taking hits and changing its outline as
 * the hits add up. SetRequieredClicks puts it in play and restarts the crawl. A hit takes two
 * stages: the press only sets isClicked, and CheckClick later decides whether it counts and clears
 * the flag. The tests call CheckClick themselves and first wait 1.1 s, so that the cockroach is at
 * rest when its position is used for the pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/pieces/HUDCockroach.h"
#include "platform/engine/Mathf.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/minigames/PieceBench.h"

namespace {

using engine::Vector2;

struct CockroachPieces : ::testing::Test {
    HUDCockroach* roach = nullptr;
    ui::RectTransform* couch = nullptr;
    std::unique_ptr<piecebench::PieceBench> bench;
    int clicks = 0, completions = 0;
    void SetUp() override {
        bench = std::make_unique<piecebench::PieceBench>([this](ui::RectTransform& panel) {
            using namespace layout;
            couch = &Centred(panel, "Mouth", {-300, 0}, {40, 40});
            // A child of the mouth, so its anchored position is measured from there: (0, 0) is the
            // start of the crawl and (300, -150) its end. The 30 degree tilt is the angle it rests
            // at.
            auto& image = FilledRect(*couch, "Cockroach", {300, -150}, {90, 60}, {0.35f, 0.2f, 0.1f, 1});
            image.GetTransform().SetLocalEulerAngles({0, 0, 30});
            roach = image.GetGameObject().AddComponent<HUDCockroach>();
            roach->imageRender = engine::Ref<ui::Image>(&image);
            roach->useOutline = true;
        });
        // Comes after the layout and the outline flag are set; the laid out place is what the
        // tests then find in targetPosition.
        roach->Init();
        roach->OnClick.push_back([this] { ++clicks; });
        roach->OnCompleted.push_back([this] { ++completions; });
    }
    taskbench::TaskBench& b() { return **bench; }
    Vector2 At() const { return taskbench::TaskBench::CentreOf(*roach->GetRectTransform()); }
    engine::Color Border() const { return roach->imageRender->GetMaterialInstance().GetColor(UIOutline::kColor); }
    bool OutlineOn() const { return roach->imageRender->GetMaterialInstance().IsKeywordEnabled(UIOutline::kOn); }
};

TEST_F(CockroachPieces, ItCrawlsFromTheMouthToItsPlaceFacingItsWayThenTurnsToRest) {
    EXPECT_EQ(roach->targetPosition, (Vector2{300, -150}));
    roach->SetRequieredClicks(2);
    EXPECT_EQ(roach->GetRectTransform()->AnchoredPosition(), (Vector2{0, 0}));
    b().StepFor(0.25f);
    const Vector2 mid = roach->GetRectTransform()->AnchoredPosition();
    EXPECT_GT(mid.x, 0);
    EXPECT_LT(mid.y, 0);
    // The slope from (0, 0) to (300, -150) is about -26.6 degrees; 57.29578 turns radians into
    // degrees.
    const float heading = std::atan2(-150.0f, 300.0f) * 57.29578f;
    // DeltaAngle compares across the wrap, so an Euler angle of 333.4 equals a heading of -26.6.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(roach->GetTransform().EulerAngles().z, heading), 0, 1)
        << "right axis along the crawl";
    // At 0.55 s the crawl is over, and the turn to the resting angle gets the following half
    // second.
    b().StepFor(0.3f);
    EXPECT_NEAR(roach->GetRectTransform()->AnchoredPosition().x, 300, 0.01f);
    EXPECT_NEAR(roach->GetRectTransform()->AnchoredPosition().y, -150, 0.01f);
    b().StepFor(0.5f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(roach->GetTransform().EulerAngles().z, 30), 0, 0.5f);
    EXPECT_EQ(roach->movementSequence, nullptr) << "cleared when done";

    // Put in play again mid-crawl: it starts over from the mouth.
    roach->SetRequieredClicks(1);
    b().StepFor(0.2f);
    roach->SetRequieredClicks(1);
    EXPECT_EQ(roach->GetRectTransform()->AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(CockroachPieces, AHitCountsOnlyWhenPressedAndStillUnderThePointerWhenChecked) {
    roach->SetRequieredClicks(3);
    b().StepFor(1.1f);
    struct Case {
        const char* name;
        bool press;
        Vector2 offset;  // pointer when checked, from the cockroach
        int counted;
    };
    // The flag is cleared in each case, counted or not, so a missed press cannot be counted by a
    // later check.
    const Case cases[] = {
        {"never pressed", false, {0, 0}, 0},
        {"pressed, then the pointer moved off", true, {200, 0}, 0},
        {"pressed and still on it", true, {10, 5}, 1},
    };
    for (const Case& c : cases) {
        if (c.press) b().Press(At());
        b().MoveTo(At() + c.offset);
        roach->CheckClick();
        EXPECT_EQ(roach->clickCount, c.counted) << c.name;
        EXPECT_FALSE(roach->isClicked) << c.name;
        b().Release(At() + c.offset);
    }
    EXPECT_EQ(clicks, 1);
    // A press alone counts nothing.
    b().StepFor(0.4f);
    b().Press(At());
    EXPECT_EQ(roach->clickCount, 1);
    EXPECT_TRUE(roach->isClicked);
}

TEST_F(CockroachPieces, TheOutlineGoesFromYellowThroughOrangeToRedAndOffAtTheLastHit) {
    roach->SetRequieredClicks(3);
    b().StepFor(1.1f);
    EXPECT_TRUE(OutlineOn());
    // Green is the share of hits still needed, 3/3, 2/3 and 1/3, with red at 1 and blue at 0. The
    // last hit brings it to 0, which is pure red.
    const float green[] = {1, 2.0f / 3, 1.0f / 3};
    for (int hit = 0; hit < 3; ++hit) {
        EXPECT_NEAR(Border().g, green[hit], 1e-4f) << hit;
        EXPECT_EQ(Border().r, 1);
        EXPECT_EQ(Border().b, 0);
        b().Press(At());
        roach->CheckClick();
        b().Release(At());
        b().StepFor(0.4f);  // past the click cooldown
    }
    EXPECT_TRUE(roach->IsCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(OutlineOn());
    EXPECT_NEAR(Border().g, 0, 1e-4f) << "red";
    // Inside the cooldown a hit does not count.
    roach->SetRequieredClicks(3);
    b().StepFor(1.1f);
    // Two hits in a row with no wait between them, so the second falls inside the cooldown started
    // by the first.
    for (int k = 0; k < 2; ++k) {
        b().Press(At());
        roach->CheckClick();
        b().Release(At());
    }
    EXPECT_EQ(roach->clickCount, 1);
}

}  // namespace
