// The shine bar crosses its button from edge to edge, pauses hidden, and starts over from the
// left edge after a stop.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/UIShineEffect.h"

namespace {

TEST(UIShineEffect, SweepsPausesAndRestartsFromTheLeftEdge) {
    engine::Engine e;
    auto* button = e.CreateObject("Button");
    auto* rect = button->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta({200, 50});
    auto* barGo = engine::GameObject::Create("Shine", rect);
    auto* bar = barGo->AddComponent<ui::RectTransform>();
    bar->SetSizeDelta({20, 50});
    auto* shine = button->AddComponent<UIShineEffect>();
    shine->sweepSeconds = 0.5f;
    shine->pauseSeconds = 0.5f;
    e.Step(0.01f);
    EXPECT_FALSE(barGo->ActiveSelf()) << "hidden until played";

    shine->Play();
    struct Step {
        float seconds;
        bool shown;
        float x;  // where the bar stands when shown
    };
    const Step steps[] = {
        {0.25f, true, 0.0f},   // half way: the middle
        {0.2f, true, 80.0f},   // 0.45 s: 90 % across
        {0.3f, false, 0.0f},   // 0.75 s: pausing
        {0.3f, true, -80.0f},  // 1.05 s: the next sweep, 10 % across
    };
    for (const Step& s : steps) {
        e.Step(s.seconds);
        SCOPED_TRACE(shine->SweepPosition());
        EXPECT_EQ(barGo->ActiveSelf(), s.shown);
        if (s.shown) EXPECT_NEAR(bar->AnchoredPosition().x, s.x, 1.0f);
    }
    shine->Stop();
    EXPECT_FALSE(barGo->ActiveSelf());
    shine->Play();
    EXPECT_TRUE(barGo->ActiveSelf());
    EXPECT_NEAR(bar->AnchoredPosition().x, -100.0f, 1.0f) << "a new play starts at the left edge";
}

}  // namespace
