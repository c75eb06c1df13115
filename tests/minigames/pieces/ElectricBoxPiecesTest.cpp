/*
 * Tests three controls of an electric box that share one panel: a lever dragged by height, a
 * switch flipped by a press and a light switch with sound, haptics and outline. SetUp builds all
 * three for each test, and each test then works on one of them. Input goes through the bench's
 * pointer, so the guards SetCanDrag, SetInteractuable and SetSwitchable are checked with real
 * clicks and drags. Redrawing may lag behind the state: the switch needs one more frame before its
 * sprite and material can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/pieces/HUDElectricBoxLever.h"
#include "minigames/pieces/HUDElectricBoxSwitch.h"
#include "minigames/pieces/HUDLightSwitch.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/minigames/PieceBench.h"

namespace {

using engine::Vector2;
using haptics::HapticType;
using piecebench::NamedSprite;

// Angles as -180..180.
float Signed(float degrees) {
    // Euler angles may come back as 330 where a test expects -30: 330 is above 180, so 360 is
    // taken off. The remainder keeps its sign, so -190 becomes 170.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

struct Pieces {
    HUDElectricBoxLever* lever = nullptr;
    HUDElectricBoxSwitch* sw = nullptr;
    HUDLightSwitch* light = nullptr;
};

struct ElectricBoxPieces : ::testing::Test {
    Pieces p;
    std::unique_ptr<piecebench::PieceBench> bench;
    void SetUp() override {
        bench = std::make_unique<piecebench::PieceBench>([this](ui::RectTransform& panel) {
            using namespace layout;
            auto& lever = FilledRect(panel, "Lever", {-300, 0}, {60, 200}, {0.8f, 0.2f, 0.2f, 1});
            p.lever = lever.GetGameObject().AddComponent<HUDElectricBoxLever>();
            auto& sw = FilledRect(panel, "Switch", {0, 0}, {80, 120}, {0.3f, 0.3f, 0.3f, 1});
            p.sw = sw.GetGameObject().AddComponent<HUDElectricBoxSwitch>();
            p.sw->onStateImage = NamedSprite("on");
            p.sw->offStateImage = NamedSprite("off");
            p.sw->clickSFX = "Sounds/SFX/SFX_SwitchClick";
            auto& light = FilledRect(panel, "Light", {300, 0}, {100, 140}, {0.9f, 0.9f, 0.8f, 1});
            auto& on = *Label(light.GetGameObject().GetTransform(), "OnText", {0, -100}, {100, 40}, 32,
                              engine::Color::White(), "ON");
            auto& off = *Label(light.GetGameObject().GetTransform(), "OffText", {0, -100}, {100, 40}, 32,
                               engine::Color::White(), "OFF");
            p.light = light.GetGameObject().AddComponent<HUDLightSwitch>();
            p.light->onImage = NamedSprite("lit");
            p.light->offImage = NamedSprite("dark");
            p.light->onText = engine::Ref<engine::GameObject>(&on.GetGameObject());
            p.light->offText = engine::Ref<engine::GameObject>(&off.GetGameObject());
            p.light->highlightColor = {0.2f, 1, 0.4f, 1};
            p.light->secondarySFX = "Sounds/SFX/Minigames/Mansion/SFX_Creak";
        });
    }
    taskbench::TaskBench& b() { return **bench; }
};

TEST_F(ElectricBoxPieces, LeverFollowsThePointerOnlyInsideItsBounds) {
    auto& bb = b();
    std::vector<bool> grabbed;
    p.lever->AddOnDragStatusChange([&](bool down) { grabbed.push_back(down); });
    p.lever->ResetLever();
    // By the height formula used below, 30 degrees corresponds to a fraction of 0.8, as 0.8 * 120
    // - 66 = 30.
    EXPECT_NEAR(Signed(p.lever->GetTransform().EulerAngles().z), 30, 0.01f) << "at rest fully up";
    const Vector2 at = bb.CentreOf("Lever");
    bb.Press(at);
    // Heights as fractions of the 1080-pixel screen: angle = fraction * 120 - 66.
    struct Case {
        float fraction;
        float expectedAngle;  // the lever's angle afterwards
    } cases[] = {{0.7f, 18}, {0.5f, -6}, {0.9f, -6}, {0.2f, -6}, {0.35f, -24}};
    for (const auto& c : cases) {
        bb.MoveTo({at.x + 3, c.fraction * 1080});
        bb.MoveTo({at.x, c.fraction * 1080});
        EXPECT_NEAR(p.lever->normalizedY, c.fraction, 1e-4f);
        // The target follows the pointer even out of bounds; only the lever's own angle holds
        // back.
        EXPECT_NEAR(p.lever->targetRotation.z, c.fraction * 120 - 66, 0.01f);
        EXPECT_NEAR(Signed(p.lever->GetTransform().EulerAngles().z), c.expectedAngle, 0.05f) << c.fraction;
    }
    bb.Release({at.x, 0.35f * 1080});
    // One true for the grab and one false for the release; the moves between them raise nothing.
    EXPECT_EQ(grabbed, (std::vector<bool>{true, false}));
    p.lever->ReturnToInitPosition();
    bb.StepFor(0.2f);
    EXPECT_NEAR(Signed(p.lever->GetTransform().EulerAngles().z), 30, 0.05f);
}

TEST_F(ElectricBoxPieces, LeverThatMayNotBeDraggedIgnoresThePointerAndLosesItsOutline) {
    auto& bb = b();
    int raised = 0;
    p.lever->AddOnDragStatusChange([&](bool) { ++raised; });
    p.lever->SetCanDrag(true);
    // Being draggable is shown by the cloned outline material, and taking the right away sets the
    // image's material to null.
    EXPECT_EQ(p.lever->leverImage.Get()->Material(), p.lever->outlineMaterialClone);
    p.lever->SetCanDrag(false);
    EXPECT_EQ(p.lever->leverImage.Get()->Material(), nullptr);
    // Puts the lever at its known 30 degrees without giving back the right to drag.
    p.lever->ResetLever();
    // Height 540 is half the screen and would turn a draggable lever to -6, so staying at 30
    // proves that the drag was ignored.
    bb.Drag(bb.CentreOf("Lever"), {bb.CentreOf("Lever").x, 540}, 5);
    EXPECT_EQ(raised, 0);
    EXPECT_NEAR(Signed(p.lever->GetTransform().EulerAngles().z), 30, 0.01f);
}

TEST_F(ElectricBoxPieces, SwitchFlipsOnAPressAndRedrawsTheNextFrame) {
    auto& bb = b();
    int changes = 0;
    p.sw->SetOnChangeState([&] { ++changes; });
    auto* image = p.sw->stateImage.Get();
    ASSERT_NE(image, nullptr);

    // A new switch is not interactable, so this click must change neither the state nor the
    // counter.
    bb.Click(bb.CentreOf("Switch"));
    EXPECT_FALSE(p.sw->GetState()) << "not interactable: ignored";
    EXPECT_EQ(changes, 0);

    p.sw->SetInteractuable(true);
    p.sw->SetState(true);
    EXPECT_EQ(changes, 0) << "SetState raises nothing";
    EXPECT_NE(image->sprite, p.sw->onStateImage) << "redrawn only on the next frame";
    bb.Step();
    EXPECT_EQ(image->sprite, p.sw->onStateImage);
    // The outline material marks an interactable switch; it goes away one frame after
    // SetInteractuable(false).
    EXPECT_EQ(image->Material(), p.sw->outlineMaterial);

    bb.Click(bb.CentreOf("Switch"));
    bb.Step();
    EXPECT_FALSE(p.sw->GetState());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(image->sprite, p.sw->offStateImage);
    EXPECT_TRUE(bb.Played("Sounds/SFX/SFX_SwitchClick"));
    // Just one impact in total: neither the ignored click nor SetState adds any.
    EXPECT_EQ(piecebench::Count(bb.haptics->played, HapticType::LightImpact), 1);

    p.sw->SetInteractuable(false);
    bb.Step();
    EXPECT_EQ(image->Material(), nullptr);
}

TEST_F(ElectricBoxPieces, LightSwitchRaisesOnlyWhenTurnedOnByHand) {
    auto& bb = b();
    int onEvents = 0;
    p.light->AddOnSwitchOn([&] { ++onEvents; });
    // Taken before Init, so the later comparison covers the sounds of both Init and the silent
    // Switch call.
    const size_t before = bb.SoundsPlayed().size();
    p.light->Init();
    p.light->Switch(false, false);
    auto* image = p.light->image.Get();
    ASSERT_NE(image, nullptr);
    // One reference serves the whole test, so the later checks rely on the image keeping this
    // material while its keywords and values change.
    auto& m = *image->Material();
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOn)) << "an off switch breathes";
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 2.25f);
    EXPECT_EQ(bb.SoundsPlayed().size(), before) << "Switch without feedback plays nothing";

    bb.Click(bb.CentreOf("Light"));
    EXPECT_FALSE(p.light->GetIsOn()) << "not switchable";
    p.light->SetSwitchable(true);

    // Off, the switch invites a click with its outline, and only turning it on raises the event.
    // The count therefore stays at 1 on the second click and reaches 2 on the third.
    struct Step {
        bool on;
        int events;
    } steps[] = {{true, 1}, {false, 1}, {true, 2}};
    int n = 0;
    for (const auto& s : steps) {
        bb.Click(bb.CentreOf("Light"));
        ++n;
        EXPECT_EQ(p.light->GetIsOn(), s.on);
        EXPECT_EQ(onEvents, s.events);
        EXPECT_EQ(image->sprite, s.on ? p.light->onImage : p.light->offImage);
        EXPECT_EQ(p.light->onText.Get()->ActiveSelf(), s.on);
        EXPECT_EQ(p.light->offText.Get()->ActiveSelf(), !s.on);
        EXPECT_EQ(m.IsKeywordEnabled(UIOutline::kOn), !s.on);
        EXPECT_EQ(m.IsKeywordEnabled(UIOutline::kOff), s.on);
        EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), s.on ? 0.0f : 2.25f);
        // Both directions give a haptic impact, so the total equals the number of accepted clicks.
        EXPECT_EQ(piecebench::Count(bb.haptics->played, HapticType::LightImpact), n);
    }
    int switchSounds = 0, secondary = 0;
    for (const auto& clip : bb.SoundsPlayed()) {
        switchSounds += clip == "Sounds/SFX/Minigames/Mansion/SFX_LightSwitch";
        secondary += clip == "Sounds/SFX/Minigames/Mansion/SFX_Creak";
    }
    // Three accepted clicks, each with the main and the secondary sound; the click refused earlier
    // added none.
    EXPECT_EQ(switchSounds, 3);
    EXPECT_EQ(secondary, 3);
    EXPECT_EQ(m.GetColor(UIOutline::kColor), engine::Color::Black()) << "on: black border";
    // The loop ended with the switch on, so this click turns it off and the border takes the
    // highlight colour again.
    bb.Click(bb.CentreOf("Light"));
    EXPECT_EQ(m.GetColor(UIOutline::kColor), p.light->highlightColor);
}

}  // namespace
