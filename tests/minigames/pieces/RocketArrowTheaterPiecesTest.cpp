/*
 * Tests two small pieces: an arrow that turns towards a landing pad, and a theater prop that can
 * go back to its resting place. The arrow test moves the pad around the rocket, steps a frame and
 * compares angles; the prop test moves the prop away and calls it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/pieces/HUDTheaterItem.h"
#include "minigames/pieces/RocketArrowAid.h"
#include "platform/engine/GameObject.h"
#include "tests/minigames/PieceBench.h"

namespace {

using engine::Vector2;

// Brings an angle into the range from -180 up to but not including 180, so that equal directions
// compare equal. For 270: 270 + 540 = 810, the remainder by 360 is 90, and 90 - 180 = -90. Inputs
// below -540 would fall outside the range, because fmod keeps the sign.
float Wrapped(float z) { return std::fmod(z + 540.0f, 360.0f) - 180.0f; }

TEST(RocketArrowAid, TheArrowsUpAxisPointsAtThePad) {
    piecebench::PieceBench pb([](ui::RectTransform& panel) {
        layout::Centred(panel, "Pad", {0, 0}, {40, 10});
        auto& rocket = layout::Centred(panel, "Rocket", {0, 0}, {40, 60});
        // The arrow is a child of the rocket and the pad is not, so moving the pad changes the
        // direction without moving the arrow.
        auto& arrow = layout::Centred(rocket, "Arrow", {0, 0}, {10, 10});
        arrow.GetGameObject().AddComponent<RocketArrowAid>();
    });
    auto* pad = pb->Find("Pad")->GetComponent<ui::RectTransform>();
    auto* rocket = pb->Find("Rocket")->GetComponent<ui::RectTransform>();
    auto* aid = pb->Find("Arrow")->GetComponent<RocketArrowAid>();
    aid->baseTransform = engine::Ref<engine::Transform>(pad);
    struct Case {
        const char* where;
        Vector2 pad;
        float z;
    };
    // An angle of 0 is straight up and positive angles turn to the left, so a pad on the right
    // needs -90 and one at equal distances up and right needs -45.
    const Case cases[] = {{"above", {0, 200}, 0},
                          {"right", {200, 0}, -90},
                          {"left", {-200, 0}, 90},
                          {"below", {0, -200}, 180},
                          {"up-right", {150, 150}, -45}};
    rocket->SetAnchoredPosition({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        pad->SetAnchoredPosition(c.pad);
        pb->Step();
        // The difference is wrapped, not the angle itself, so 270 matches -90 and -180 matches
        // 180.
        EXPECT_NEAR(std::abs(Wrapped(aid->targetAngle - c.z)), 0, 1e-2);
        EXPECT_NEAR(std::abs(Wrapped(aid->GetTransform().LocalEulerAngles().z - c.z)), 0, 1e-2);
        EXPECT_NEAR(aid->GetTransform().LocalEulerAngles().x, 0, 1e-3);
    }
    // The direction is measured from the rocket, not from the arrow's own place.
    rocket->SetAnchoredPosition({-300, 0});
    pad->SetAnchoredPosition({-300, 250});
    // The pad is straight above the rocket, so the angle must be 0. Seen from the shifted arrow
    // the pad would lie 200 to the left and 250 up, which would give about 39 degrees.
    aid->GetGameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition({200, 0});
    pb->Step();
    EXPECT_NEAR(std::abs(Wrapped(aid->targetAngle)), 0, 1e-2);
}

TEST(HUDTheaterItem, InitRemembersTheRestingPlaceAndReturnGoesBackAtOnce) {
    piecebench::PieceBench pb([](ui::RectTransform& panel) {
        auto& prop = layout::FilledRect(panel, "Prop", {-120, 40}, {80, 80}, engine::Color::White());
        prop.GetGameObject().AddComponent<ui::CanvasGroup>();
        prop.GetGameObject().AddComponent<HUDTheaterItem>()->type = TheaterItemType::Wolf;
    });
    auto* item = pb->Find("Prop")->GetComponent<HUDTheaterItem>();
    EXPECT_EQ(item->initialAnchoredPosition.x, 0);  // (0, 0) until Init
    item->Init();
    EXPECT_EQ(item->GetType(), TheaterItemType::Wolf);
    ASSERT_NE(item->GetImage(), nullptr);
    ASSERT_NE(item->GetRectTransform(), nullptr);
    EXPECT_FLOAT_EQ(item->initialAnchoredPosition.x, -120);
    EXPECT_FLOAT_EQ(item->initialAnchoredPosition.y, 40);
    item->GetRectTransform()->SetAnchoredPosition({300, -200});
    // No frame is stepped before the checks, so a return that used a tween would fail here.
    item->ReturnToInitialPosition();
    EXPECT_FLOAT_EQ(item->GetRectTransform()->AnchoredPosition().x, -120);
    EXPECT_FLOAT_EQ(item->GetRectTransform()->AnchoredPosition().y, 40);
}

}  // namespace
