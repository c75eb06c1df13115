/*
 * Covers tools that follow the pointer and play an animation, first through a small test subclass
 * and then through the scalpel. The subclass shows the base rules: movement stops outside the
 * area, and a press starts no second animation while animSequence is set. The scalpel differs on
 * both counts, since a press does not animate it and DoAnimation is limited by a cooldown instead.
 * After the cooldown a new use replaces a circle that is still running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/pieces/HUDHandTool.h"
#include "minigames/pieces/HUDScalpel.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "tests/minigames/PieceBench.h"

namespace {

using engine::Vector2;

// A tool whose press animation lasts half a second.
class HalfSecondTool : public HUDHandTool {
public:
    int animations = 0;
    // Counts each start and stores the sequence, which marks the tool as busy. Clearing it on
    // completion is what lets the next press animate, and the Ref is checked so the callback does
    // nothing if the tool is gone.
    void DoAnimation() override {
        ++animations;
        auto seq = tween::NewSequence();
        seq->AppendInterval(0.5f);
        engine::Ref<HalfSecondTool> self(this);
        seq->OnComplete([self] {
            if (auto* t = self.Get()) t->animSequence.reset();
        });
        animSequence = seq;
    }
};

ui::Canvas* CanvasOf(ui::RectTransform& panel) {
    return panel.GetTransform().Parent()->GetGameObject().GetComponent<ui::Canvas>();
}

TEST(HUDHandTool, FollowsThePointerOnlyInsideItsAreaAndDoesNotRestartARunningAnimation) {
    piecebench::PieceBench pb([](ui::RectTransform& panel) {
        auto& area = layout::Centred(panel, "Area", {0, 0}, {400, 300});
        auto& image = layout::FilledRect(panel, "Tool", {0, 0}, {60, 60}, engine::Color::White());
        // The image sits under the pointer while it follows, so it is kept from catching the
        // pointer's rays itself.
        image.raycastTarget = false;
        auto* tool = image.GetGameObject().AddComponent<HalfSecondTool>();
        tool->canvas = engine::Ref<ui::Canvas>(CanvasOf(panel));
        tool->movementBounds = engine::Ref<ui::RectTransform>(&area);
        tool->offset = {10, -5};
    });
    auto* tool = pb->Find("Tool")->GetComponent<HalfSecondTool>();
    const Vector2 centre = pb->CentreOf("Area");
    struct Case {
        const char* what;
        Vector2 pointer;
        Vector2 expected;  // the tool's centre
    };
    // The area reaches 200 to each side and 150 up and down. Pointer (50, 40) plus the offset (10,
    // -5) puts the tool at (60, 35); at x 260 or y -200 the pointer is outside and the tool keeps
    // its last place.
    const Case cases[] = {
        {"inside", centre + Vector2{50, 40}, centre + Vector2{60, 35}},
        {"outside right", centre + Vector2{260, 0}, centre + Vector2{60, 35}},
        {"inside again", centre + Vector2{-100, -100}, centre + Vector2{-90, -105}},
        {"outside below", centre + Vector2{0, -200}, centre + Vector2{-90, -105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pb->MoveTo(c.pointer);
        EXPECT_NEAR((pb->CentreOf("Tool") - c.expected).Magnitude(), 0, 0.5f);
    }
    pb->Click(centre);
    EXPECT_EQ(tool->animations, 1);
    pb->StepFor(0.2f);
    pb->Click(centre);
    EXPECT_EQ(tool->animations, 1) << "still running";
    // 0.2 + 0.5 = 0.7 s since the first press, past the half second animation, so the next click
    // may start another.
    pb->StepFor(0.5f);
    pb->Click(centre);
    EXPECT_EQ(tool->animations, 2);
}

TEST(HUDScalpel, OneCirclePerCooldownAndALaterUseRestartsTheCircle) {
    piecebench::PieceBench pb([](ui::RectTransform& panel) {
        auto& rect = layout::Centred(panel, "Scalpel", {0, 0}, {20, 20});
        auto& blade = layout::FilledRect(rect, "ScalpelImage", {0, 0}, {12, 60}, engine::Color::White());
        blade.raycastTarget = false;
        auto* s = rect.GetGameObject().AddComponent<HUDScalpel>();
        s->canvas = engine::Ref<ui::Canvas>(CanvasOf(panel));
        s->clickCooldown = 0.5f;
        s->animationRadius = 30;
        s->onClikAnimationDuration = 1;
    });
    auto* s = pb->Find("Scalpel")->GetComponent<HUDScalpel>();
    // The setup does not assign the image, so the component must have found the blade by itself.
    ASSERT_NE(s->image.Get(), nullptr);
    auto& blade = s->image->GetTransform();
    // The blade circles about 42.4 from the centre, the radius of 30 times the root of 2.
    const float r = 30 * std::sqrt(2.0f);
    auto bladeOffset = [&] { return (blade.Position() - s->GetTransform().Position()).Magnitude(); };
    pb->MoveTo(pb->CentreOf("Scalpel"));
    pb->StepFor(0.6f);  // past the first cooldown
    // Its own frame step never animates on a press.
    pb->Click(pb->CentreOf("Scalpel"));
    EXPECT_FALSE(s->animRoutine);
    // Called directly, as the owner of the tool would, because a press does not start the circle.
    s->DoAnimation();
    ASSERT_TRUE(s->animRoutine);
    pb->StepFor(0.25f);
    EXPECT_NEAR(bladeOffset(), r, 1);
    const auto first = s->animRoutine;
    s->DoAnimation();  // within the cooldown: ignored
    EXPECT_TRUE(s->animRoutine == first);
    // 0.25 + 0.4 = 0.65 s is past the 0.5 s cooldown but short of the 1 s circle, so the first one
    // is still under way when it is replaced.
    pb->StepFor(0.4f);
    s->DoAnimation();  // after the cooldown: a new circle
    EXPECT_FALSE(s->animRoutine == first);
    EXPECT_FALSE(first.IsRunning());
    pb->Step();
    EXPECT_NEAR(bladeOffset(), r, 1);
    // Outlasts the second circle's one second, after which offset and rotation must both be back
    // at zero.
    pb->StepFor(1.1f);
    EXPECT_FALSE(s->animRoutine.IsRunning());
    EXPECT_NEAR(bladeOffset(), 0, 1e-2) << "back at rest";
    EXPECT_NEAR(blade.LocalEulerAngles().z, 0, 1e-2);
}

}  // namespace
