/*
 * Feeds pointer events straight into the highlight, hold and hover helpers and checks the state
 * they reach. Highlight shows its result at once in the image's material. Hold keeps a state that
 * pointer events change and that the frame update turns into callbacks, so its tests alternate
 * events with engine steps. Hover animates the scale over time and adds a filler child while
 * pressed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/ButtonHighlightHelper.h"
#include "ui/buttons/ButtonHoldHelper.h"
#include "ui/buttons/ButtonHoverHelper.h"

using Button = ui::PointerEventData::InputButton;

namespace {

ui::PointerEventData Pointer(Button b = Button::Left) {
    ui::PointerEventData p;
    p.button = b;
    return p;
}

struct HighlightFixture : ::testing::Test {
    engine::Engine e;
    ui::Button* button = nullptr;
    ui::Image* image = nullptr;
    ButtonHighlightHelper* h = nullptr;
    // Shared source material. The helper draws with a copy, so this one must stay unchanged.
    std::shared_ptr<render::Material> reference = std::make_shared<render::Material>("UI/Border", "Border");

    // The options are set inside the build step, because the border's first state already depends
    // on them.
    void Make(bool inverted, bool playOnAwake, HighlightMode mode) {
        e.Build([&] {
            engine::GameObject* go = e.CreateObject("tab");
            image = go->AddComponent<ui::Image>();
            button = go->AddComponent<ui::Button>();
            h = go->AddComponent<ButtonHighlightHelper>();
            h->isInvertedHighlight = inverted;
            h->playOnAwake = playOnAwake;
            h->highlightMode = mode;
            h->highlightColor = {1, 0.5f, 0, 1};
            h->highlightReference = reference;
        });
    }
    // Besides reading the state it checks that it is consistent: exactly one of the two keywords
    // is enabled, and the thickness is 2.25 when on and 0 when off. The fallback of -1 matches
    // neither, so a missing property fails as well.
    bool BorderOn() const {
        const render::Material& m = *image->Material();
        const bool on = m.IsKeywordEnabled(ButtonHighlightHelper::kKeywordOn);
        EXPECT_NE(on, m.IsKeywordEnabled(ButtonHighlightHelper::kKeywordOff));
        EXPECT_FLOAT_EQ(m.GetFloat(ButtonHighlightHelper::kBorderThickness, -1), on ? 2.25f : 0.0f);
        return on;
    }
};

TEST_F(HighlightFixture, InvertedBorderGoesOutWhileHoveredAndStaysOutUntilRelease) {
    Make(true, true, HighlightMode::PointerEnterExit);
    EXPECT_NE(image->Material(), reference);  // each button draws with its own copy
    EXPECT_FALSE(reference->IsKeywordEnabled(ButtonHighlightHelper::kKeywordOn));
    EXPECT_TRUE(BorderOn());
    auto p = Pointer();
    h->OnPointerEnter(p);
    EXPECT_FALSE(BorderOn());
    h->OnPointerExit(p);
    EXPECT_TRUE(BorderOn());
    // Pressed, dragged out, released outside.
    h->OnPointerEnter(p);
    h->OnPointerDown(p);
    h->OnPointerExit(p);
    // The pointer has left but the press is still held, so the inverted border stays out until the
    // release below.
    EXPECT_FALSE(BorderOn());
    h->OnPointerUp(p);
    EXPECT_TRUE(BorderOn());
    EXPECT_EQ(image->Material()->GetColor(ButtonHighlightHelper::kBorderColor), (engine::Color{1, 0.5f, 0, 1}));
}

// Counterpart to the inverted case: here leaving is enough to put the border out, even though no
// release has come.
TEST_F(HighlightFixture, NormalBorderGoesOutOnExitEvenWhilePressed) {
    Make(false, false, HighlightMode::PointerEnterExit);
    EXPECT_FALSE(BorderOn());
    auto p = Pointer();
    h->OnPointerEnter(p);
    EXPECT_TRUE(BorderOn());
    h->OnPointerDown(p);
    h->OnPointerExit(p);
    EXPECT_FALSE(BorderOn());
    // Switching off also turns the colour to black, so the highlight colour does not linger in the
    // material.
    EXPECT_EQ(image->Material()->GetColor(ButtonHighlightHelper::kBorderColor), engine::Color::Black());
}

TEST_F(HighlightFixture, DownUpModeAndNonInteractableButton) {
    Make(false, false, HighlightMode::PointerDownUp);
    auto p = Pointer();
    h->OnPointerEnter(p);
    EXPECT_FALSE(BorderOn());
    h->OnPointerDown(p);
    EXPECT_TRUE(BorderOn());
    h->OnPointerUp(p);
    EXPECT_FALSE(BorderOn());
    // Pointer events are ignored from here on, while the direct EnableHighlight call below still
    // works because it does not depend on interactability.
    button->interactable = false;
    h->OnPointerDown(p);
    EXPECT_FALSE(BorderOn());
    h->EnableHighlight(true);  // a mini-game pointing at the button
    EXPECT_TRUE(BorderOn());
    // Deactivating the object puts out even a highlight that was forced on.
    h->GetGameObject().SetActive(false);
    EXPECT_FALSE(BorderOn());
}

struct HoldFixture : ::testing::Test {
    engine::Engine e;
    ui::Button* button = nullptr;
    ButtonHoldHelper* hold = nullptr;
    // One letter per callback: S for start, h for each held frame, R for release. "ShhhR" is thus
    // one press held for three frames after its start.
    std::string log;

    void SetUp() override {
        e.Build([&] {
            engine::GameObject* go = e.CreateObject("vent");
            button = go->AddComponent<ui::Button>();
            hold = go->AddComponent<ButtonHoldHelper>();
        });
        hold->onStartHold.AddListener([this] { log += "S"; });
        hold->onHold.AddListener([this] { log += "h"; });
        hold->onHoldRelease.AddListener([this] { log += "R"; });
    }
    void Frame() { e.Step(0.02f); }
};

// The frame after the press reports the start alone; held frames are reported from the next one
// on.
TEST_F(HoldFixture, PressHoldRelease) {
    auto p = Pointer();
    hold->OnPointerDown(p);
    Frame();
    EXPECT_EQ(log, "S");
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(log, "Shhh");
    hold->OnPointerUp(p);
    // The state changes during the event, but the callback waits for the next frame, which then
    // returns the helper to stand-by.
    EXPECT_EQ(hold->currentState, ButtonState::Released);
    Frame();
    EXPECT_EQ(log, "ShhhR");
    EXPECT_EQ(hold->currentState, ButtonState::StandBy);
    Frame();
    EXPECT_EQ(log, "ShhhR");
}

TEST_F(HoldFixture, EdgeCases) {
    auto left = Pointer();
    auto right = Pointer(Button::Right);
    // Other pointer buttons are ignored.
    hold->OnPointerDown(right);
    Frame();
    EXPECT_EQ(log, "");
    // Press and release within one frame: only the release.
    hold->OnPointerDown(left);
    // Overwrites the pressed state before any frame has seen it, which is why no start is
    // reported.
    hold->OnPointerUp(left);
    Frame();
    EXPECT_EQ(log, "R");
    // Losing interactability mid-hold ends the hold one frame later.
    log.clear();
    hold->OnPointerDown(left);
    Frame();
    Frame();
    button->interactable = false;
    // This frame notices the loss but reports neither hold nor release; the release follows in the
    // next one.
    Frame();
    EXPECT_EQ(log, "Sh");
    Frame();
    EXPECT_EQ(log, "ShR");
    // A canvas group that blocks interaction counts too; exit in stand-by does nothing.
    log.clear();
    button->interactable = true;
    hold->GetGameObject().AddComponent<ui::CanvasGroup>()->interactable = false;
    hold->OnPointerDown(left);
    hold->OnPointerExit(left);
    Frame();
    EXPECT_EQ(log, "");
}

TEST_F(HoldFixture, ExitReleasesAndDisableDropsTheHoldSilently) {
    auto p = Pointer();
    hold->OnPointerDown(p);
    Frame();
    // Leaving the button counts as letting go, so the next frame reports a release.
    hold->OnPointerExit(p);
    Frame();
    EXPECT_EQ(log, "SR");
    hold->OnPointerDown(p);
    Frame();
    hold->GetGameObject().SetActive(false);
    EXPECT_EQ(hold->currentState, ButtonState::StandBy);
    hold->GetGameObject().SetActive(true);
    Frame();
    // The last S belongs to the second press. No R follows it, and enabling the object again does
    // not resume the hold.
    EXPECT_EQ(log, "SRS");
}

// Presses the hold button from inside a frame, as the event system does.
struct Presser : engine::Component {
    ButtonHoldHelper* hold = nullptr;
    bool pressNow = false;
    void OnUpdate() override {
        if (!pressNow) return;
        auto p = Pointer();
        // Runs during the frame's updates, whereas the fixture tests press between frames.
        hold->OnPointerDown(p);
        pressNow = false;
    }
};

TEST(ButtonHoldHelperTest, PressInsideAFrameStartsTheHoldInTheNextFrame) {
    engine::Engine e;
    ButtonHoldHelper* hold = nullptr;
    Presser* presser = nullptr;
    int starts = 0;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("button");
        presser = go->AddComponent<Presser>();
        go->AddComponent<ui::Button>();
        hold = go->AddComponent<ButtonHoldHelper>();
        presser->hold = hold;
    });
    hold->onStartHold.AddListener([&] { ++starts; });
    e.Step(0.02f);
    presser->pressNow = true;
    e.Step(0.02f);
    EXPECT_EQ(starts, 0);
    // The press has been registered within the frame, but its start is held back until the next
    // step.
    EXPECT_EQ(hold->currentState, ButtonState::Pressed);
    e.Step(0.02f);
    EXPECT_EQ(starts, 1);
}

struct HoverFixture : ::testing::Test {
    engine::Engine e;
    ui::Button* button = nullptr;
    ButtonHoverHelper* hover = nullptr;

    void SetUp() override {
        e.Build([&] {
            engine::GameObject* go = e.CreateObject("play");
            go->AddComponent<ui::RectTransform>()->SetSizeDelta({120, 40});
            // A scale other than 1 tells the learnt base apart from the helper's default.
            go->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});
            button = go->AddComponent<ui::Button>();
            hover = go->AddComponent<ButtonHoverHelper>();
        });
        e.Step(0.01f);
    }
    void Run(float s) {
        // Adding 0.5 rounds the frame count, so 0.25 s gives 25 frames even with float error.
        for (int i = 0; i < static_cast<int>(s / 0.01f + 0.5f); ++i) e.Step(0.01f);
    }
    float Scale() const { return hover->GetTransform().LocalScale().x; }
    // Checks for life as well as name, so a filler that has been destroyed but is still listed as
    // a child is not counted.
    int Fillers() const {
        int n = 0;
        for (engine::Transform* c : hover->GetTransform().Children())
            if (c->GetGameObject().IsAlive() && c->GetGameObject().Name() == ButtonHoverHelper::kFillerName) ++n;
        return n;
    }
};

TEST_F(HoverFixture, PressShrinksFromTheBaseScaleLearntOnFirstExit) {
    auto p = Pointer();
    hover->OnPointerDown(p);
    Run(0.25f);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);  // default base 1 before any exit
    ASSERT_TRUE(hover->hitboxFillerGraphic);
    auto* frt = ui::GetRectTransform(*hover->hitboxFillerGraphic);
    ASSERT_NE(frt, nullptr);
    // Anchors at opposite corners stretch the filler over its parent, so it takes the full 120 by
    // 40 and the hit area does not shrink with the button.
    EXPECT_EQ(frt->AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(frt->AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(frt->Size(), (engine::Vector2{120, 40}));
    // A repeated press must reuse the filler already there and not add a second one.
    hover->OnPointerDown(p);
    EXPECT_EQ(Fillers(), 1);
    hover->OnPointerUp(p);
    EXPECT_EQ(Fillers(), 0);
    Run(0.25f);
    // The release animated back to the default base of 1, so the scale is set again for the exit
    // below to learn 1.2 from it.
    hover->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});
    hover->OnPointerExit(p);
    EXPECT_FLOAT_EQ(hover->baseScale, 1.2f);
    hover->OnPointerDown(p);
    Run(0.25f);
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f);
    hover->OnPointerExit(p);  // still pressed: stays shrunk
    Run(0.25f);
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f);
    hover->OnPointerUp(p);
    Run(0.25f);
    EXPECT_NEAR(Scale(), 1.2f, 1e-4f);
}

TEST_F(HoverFixture, NonInteractableSnapsBackOnceSetUp) {
    auto p = Pointer();
    // This first exit makes the helper learn 1.2 as its base; without it there would be no learnt
    // scale to snap back to.
    hover->OnPointerExit(p);
    hover->OnPointerDown(p);
    Run(0.1f);
    button->interactable = false;
    // The query itself has a side effect: no frame runs between it and the next check, yet the
    // scale is back at its base.
    EXPECT_FALSE(hover->IsButtonAndInteractable());
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    // Further frames show that no leftover of the press animation pulls the scale away again.
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    // Disable keeps the scale once set up; the next enable restores the base.
    hover->GetTransform().SetLocalScale({2, 2, 2});
    hover->GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    hover->GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
}

}  // namespace
