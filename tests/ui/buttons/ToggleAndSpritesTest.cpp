/*
 * Drives two widgets through simulated frames and checks what they leave on screen. The sprite
 * tests feed pointer and selection events to a button component and read the target image after
 * one more frame, since the redraw happens in the frame step and not in the event call. The toggle
 * test flips a toggle in mid-fade and checks that both canvas groups still settle at the final
 * value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Toggle.h"
#include "ui/buttons/UIButtonSwitchSprites.h"
#include "ui/buttons/UiToggle.h"

namespace {

std::shared_ptr<render::Sprite> MakeSprite() { return std::make_shared<render::Sprite>(); }

struct SpritesFixture : ::testing::Test {
    engine::Engine e;
    UIButtonSwitchSprites* s = nullptr;
    ui::Image* image = nullptr;
    std::shared_ptr<render::Sprite> base = MakeSprite(), hovered = MakeSprite(), pressed = MakeSprite(),
                                    selected = MakeSprite();
    ui::PointerEventData p;

    void SetUp() override {
        // The sprites and the target are assigned inside the Build callback, so they are in place
        // before the first frame. The image gets no sprite here; finding the base on it later
        // proves that the component drew it.
        e.Build([&] {
            engine::GameObject* go = e.CreateObject("tab");
            image = go->AddComponent<ui::Image>();
            s = go->AddComponent<UIButtonSwitchSprites>();
            s->baseSprite = base;
            s->hoveredSprite = hovered;
            s->pressedSprite = pressed;
            s->selectedSprite = selected;
            s->targetImage = image;
        });
        Frame();
    }
    void Frame() { e.Step(0.02f); }
};

TEST_F(SpritesFixture, PointerStatesPickTheirSprites) {
    EXPECT_EQ(image->sprite, base);  // first redraw ends on the base
    s->OnPointerEnter(p);
    Frame();
    EXPECT_EQ(image->sprite, hovered);
    s->OnPointerDown(p);
    Frame();
    EXPECT_EQ(image->sprite, pressed);
    s->OnPointerUp(p);  // a release ends on the selected or base sprite
    Frame();
    EXPECT_EQ(image->sprite, base);
    s->SetIsSelected(true);
    Frame();
    EXPECT_EQ(image->sprite, selected);
    s->OnPointerEnter(p);  // hovering a selected entry changes nothing
    Frame();
    s->OnPointerExit(p);
    Frame();
    EXPECT_EQ(image->sprite, selected);
    s->SetIsSelected(false);
    Frame();
    EXPECT_EQ(image->sprite, base);
    // The redraw clears the dirty mark, so a settled component has nothing pending.
    EXPECT_FALSE(s->IsDirty());
}

TEST_F(SpritesFixture, EmptySpriteLeavesTheImage) {
    s->hoveredSprite = nullptr;
    s->OnPointerEnter(p);
    Frame();
    EXPECT_EQ(image->sprite, base);
}

TEST(UiToggleTest, SwitchedTwiceQuicklyEndsAtTheLastValue) {
    engine::Engine e;
    ui::Toggle* toggle = nullptr;
    ui::CanvasGroup *on = nullptr, *off = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("toggle");
        toggle = go->AddComponent<ui::Toggle>();
        toggle->SetIsOnWithoutNotify(true);
        on = e.CreateObject("on", &go->GetTransform())->AddComponent<ui::CanvasGroup>();
        off = e.CreateObject("off", &go->GetTransform())->AddComponent<ui::CanvasGroup>();
        auto* u = go->AddComponent<UiToggle>();
        u->onEnable = on;
        u->onDisable = off;
    });
    for (int i = 0; i < 20; ++i) e.Step(0.02f);
    EXPECT_FLOAT_EQ(on->alpha, 1.0f);
    EXPECT_FLOAT_EQ(off->alpha, 0.0f);
    toggle->SetIsOn(false);
    // Five steps are 0.1 s, too short for the fade to finish, so the next switch interrupts it.
    // The twenty steps used elsewhere give 0.4 s, enough to reach exactly 1 and 0.
    for (int i = 0; i < 5; ++i) e.Step(0.02f);
    EXPECT_LT(on->alpha, 1.0f);
    toggle->SetIsOn(true);
    for (int i = 0; i < 20; ++i) e.Step(0.02f);
    EXPECT_FLOAT_EQ(on->alpha, 1.0f);
    EXPECT_FLOAT_EQ(off->alpha, 0.0f);
}

}  // namespace
