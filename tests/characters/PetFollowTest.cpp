/*
 * Puts a pet on an owner in a small engine scene and checks how it trails, idles, mourns, fades
 * and shows its outline. The fixture builds the owner and its holder, and the holder creates the
 * pet once it is given pet data. The tests then follow one pattern: place the pet at a chosen
 * distance, step the engine, and read velocity, position or animator state back through the
 * holder. Distances are measured along x from the owner, which stays where it is.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/BodyAnimator.h"
#include "characters/CharacterTemplates.h"
#include "characters/FadeableRenderer.h"
#include "characters/LocalPlayerPet.h"
#include "characters/PetFollow.h"
#include "core/EventManager.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace {

struct Pets : ::testing::Test {
    engine::Engine e;
    engine::GameObject* owner = nullptr;
    LocalPlayerPet* holder = nullptr;

    // The templates are registered before a pet is put on, and the holder learns its player and
    // body before SetPet. The closing step gives the new pet one update before the test body runs.
    void SetUp() override {
        CharacterTemplates::Register(e);
        owner = e.CreateObject("Player");
        auto* body = engine::GameObject::Create("CharacterBody", &owner->GetTransform());
        holder = owner->AddComponent<LocalPlayerPet>();
        holder->SetPlayer(&owner->GetTransform());
        holder->SetPlayerBody(&body->GetTransform());
        DataPet dog;
        dog.id = 2;
        dog.internalName = "PetDog";
        holder->SetPet(dog);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use Pet()
        // without checking for null.
        ASSERT_NE(holder->currentPet.Get(), nullptr);
        e.Step(0.02f);
    }
    PetFollow* Pet() { return holder->currentPet.Get(); }
    // Moves the rigidbody if the pet has one, so that physics and transform agree on the next
    // step; otherwise it moves the transform directly.
    void PlacePet(float distance) {
        const engine::Vector3 at = owner->GetTransform().Position() + engine::Vector3{distance, 0, 0};
        if (auto* body = Pet()->rigidBody.Get())
            body->SetPosition(at);
        else
            Pet()->GetTransform().SetPosition(at);
    }
    float Distance() {
        return engine::Vector3::Distance(Pet()->GetTransform().Position(), owner->GetTransform().Position());
    }
};

TEST_F(Pets, StaysMovesOrJumpsByDistance) {
    EXPECT_EQ(holder->petObject->GetTransform().Parent(), nullptr) << "the pet lives at the scene root";
    struct Case {
        float distance;
        float speed;  // expected, after one physics step
        bool teleports;
    };
    // Speed grows with the square of the distance, from 2 up to 6. At 4 units it is 2 + 4 * 16 /
    // 36, about 3.78; at 6.9 the ratio 47.61 / 36 is above 1 and is capped, giving 6. At 2 the pet
    // stays put, and at 8 it jumps with no velocity.
    const Case cases[] = {
        {2, 0, false},
        {4, 2 + (6 - 2) * 16.0f / 36, false},
        {6.9f, 2 + (6 - 2) * std::min(1.0f, 6.9f * 6.9f / 36), false},
        {8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        PlacePet(c.distance);
        e.Step(0.02f);
        EXPECT_NEAR(Pet()->Velocity().Magnitude(), c.speed, 1e-3f);
        const float now = engine::Vector3::Distance(Pet()->GetTransform().Position(), owner->GetTransform().Position());
        if (c.teleports)
            EXPECT_NEAR(now, 1.0f, 1e-3f) << "one unit short of the owner";
        else
            EXPECT_GT(now, 1.5f);
        if (!c.teleports)
            EXPECT_EQ(Pet()->animator->GetBool("IsMoving"), c.speed > 0);  // a jump leaves the animator alone
    }
}

TEST(LocalPlayerPet, PutsOnAPetOnlyWhenItIsNotAlreadyWorn) {
    engine::Engine e;
    CharacterTemplates::Register(e);
    auto* holder = e.CreateObject("Player")->AddComponent<LocalPlayerPet>();
    DataPet dog, cat, none;
    dog.id = 1;  // the id a fresh holder starts with
    dog.internalName = "PetDog";
    cat.id = 2;
    cat.internalName = "PetCat";
    none.id = 0;
    none.internalName = "None";
    struct Step {
        const char* name;
        const DataPet* pet;
        int32_t petId;
        bool worn;
        bool samePet;  // the pet object of the step before is kept
    };
    const Step steps[] = {
        {"pet 1 on a fresh holder is put on", &dog, 1, true, false},
        {"the pet in force again does nothing", &dog, 1, true, true},
        {"another pet replaces it", &cat, 2, true, false},
        {"the None pet removes it and records its id", &none, 0, false, false},
        {"None again does nothing", &none, 0, false, false},
    };
    engine::GameObject* before = nullptr;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        holder->SetPet(*s.pet);
        e.Step(0.02f);
        EXPECT_EQ(holder->GetPetId(), s.petId);
        EXPECT_EQ(holder->petObject.Get() != nullptr, s.worn);
        // Only sameness is compared. A new pet might be allocated at the address of a freed one,
        // so a differing pointer is not demanded when the pet is replaced.
        if (s.samePet) EXPECT_EQ(holder->petObject.Get(), before);
        before = holder->petObject.Get();
    }
}

TEST_F(Pets, ItsPhysicsBodyCarriesItTowardsTheOwnerUntilInRange) {
    ASSERT_NE(Pet()->rigidBody.Get(), nullptr);
    PlacePet(5);
    // The limit of 500 steps, 10 seconds, ends the loop if the pet never arrives. Near 3 units it
    // moves at about 3 units a second, or 0.06 a step, so it stops just inside the mark.
    for (int i = 0; i < 500 && Distance() > 3.0f; ++i) e.Step(0.02f);
    EXPECT_LE(Distance(), 3.05f);
    EXPECT_GT(Distance(), 2.5f) << "it stops at the edge of its allowed range";
    // The loop ends on the step that brings the pet into range, when it may still carry speed; the
    // extra frames let it come to rest.
    e.StepFrames(20, 0.02f);
    EXPECT_EQ(Pet()->Velocity().Magnitude(), 0.0f);
}

TEST_F(Pets, IdleVariationsAfterMovingThenEveryFiveToSevenSeconds) {
    // The pet has to move first, because the short wait being measured follows a movement. Placing
    // it at 1 unit then puts it in range and lets the idle time run.
    PlacePet(4);
    e.Step(0.02f);
    PlacePet(1);
    // Stays at -1 if the trigger never fires within the 200 steps, which fails the check for 2.5
    // s. A trigger on step 125 gives 125 * 0.02 = 2.5.
    float firstAt = -1;
    BodyAnimator* animator = Pet()->animator.Get();
    for (int i = 1; i <= 200 && firstAt < 0; ++i) {
        e.Step(0.02f);
        if (animator->IsTriggerSet("Variation")) firstAt = i * 0.02f;
    }
    EXPECT_NEAR(firstAt, 2.5f, 0.05f);
    EXPECT_GE(Pet()->variationTimer, 5.0f);
    EXPECT_LE(Pet()->variationTimer, 7.0f);
}

TEST_F(Pets, ADeadOwnersPetIsSadStillAndFadesForTheLiving) {
    // At 5 units a living owner's pet would walk, so zero velocity here comes from the owner's
    // death and not from being in range.
    PlacePet(5);
    holder->SetIsPlayerDeath(true);
    e.Step(0.02f);
    EXPECT_EQ(Pet()->Velocity().Magnitude(), 0.0f);
    EXPECT_TRUE(Pet()->animator->GetBool("IsSad"));
    EXPECT_FALSE(Pet()->animator->GetBool("IsMoving"));
    auto* fader = Pet()->fadeableRenderer.Get();
    ASSERT_NE(fader, nullptr);
    holder->SetAlpha(0.2f);
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.0f) << "ignored while the owner is dead";
    holder->SetIsPlayerDeath(false);
    holder->SetAlpha(0.2f);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.2f);
}

TEST_F(Pets, OutlineBoundsAndTheCosmeticsRoomClosing) {
    holder->ToggleOutline(false);
    // The fallback of -1 makes a property that was never set fail, where a fallback of 0 would
    // pass unnoticed.
    for (auto* r : holder->GetPetRenderers()) EXPECT_EQ(r->EffectiveProperties().GetFloat("_Extrusion", -1), 0.0f);
    EventManager::Instance()->Trigger(CosmeticRoomClosedEvent{});
    // With no renderers, the loops before and after this line would pass without checking
    // anything.
    ASSERT_FALSE(holder->GetPetRenderers().empty());
    for (auto* r : holder->GetPetRenderers()) EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Extrusion"), 0.025f);
    render::Bounds b = holder->GetBounds();
    EXPECT_NEAR(b.size.x, 0.6f, 1e-3f);
    EXPECT_NEAR(b.center.y, 0.3f, 1e-3f) << "relative to the pet";
    holder->Hide();
    EXPECT_FALSE(Pet()->GetGameObject().ActiveSelf());
    holder->Show();
    EXPECT_TRUE(Pet()->GetGameObject().ActiveSelf());
}

}  // namespace
