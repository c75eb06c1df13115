/*
 * Builds character bodies from registered templates and checks what they wear, play and show. A
 * CharacterBody holds one current body, which SetGendre replaces when the type changes; the
 * animator, renderers and outfit are then asked from the new one, so pointers from before a change
 * go stale. Faders, pets and the monster's unleash effects are tested on small object trees of
 * their own. Templates must be registered before a body can be built, and the catalogue loaded
 * before items are looked up. Some effects end over time, so the tests step the engine by a fixed
 * amount before checking.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/LocalFishRenderer.h"
#include "characters/CharacterTemplates.h"
#include "core/input/InputService.h"
#include "characters/FadeableRenderer.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "characters/LocalPlayerPet.h"
#include "characters/MonsterUnleashVisuals.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Camera.h"
#include "platform/engine/Quaternion.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace {

TEST(BaseCharacterEquipment, DefaultCosmeticPerSlot) {
    using T = DataCosmeticType;
    using G = DataCosmeticGender;
    struct Case {
        T type;
        G gender;
        int32_t id;
    };
    // Hair is the slot where the rows show the gender deciding: female gives 100, and male,
    // monster and any give 461. Slots without a default give -1, and so does a value outside the
    // enumeration, such as 99, instead of failing.
    const Case cases[] = {
        {T::Skin, G::Male, 53},       {T::Hat, G::Female, 1000},  {T::Hair, G::Female, 100},
        {T::Hair, G::Male, 461},      {T::Hair, G::Monster, 461}, {T::Hair, G::Any, 461},
        {T::Torso, G::Male, 2000},    {T::Pants, G::Male, 4000},  {T::Shoes, G::Male, 5000},
        {T::Backpack, G::Male, 6000}, {T::Face, G::Male, 7000},   {T::Mouth, G::Male, 8000},
        {T::Eyes, G::Male, -1},       {T::Lips, G::Female, -1},   {T::Eyebrows, G::Male, -1},
        {T::None, G::Male, -1},       {T::Scarf, G::Male, -1},    {static_cast<T>(99), G::Male, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseCharacterEquipment::GetDefaultCosmetic(c.type, c.gender), c.id)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.gender);
}

// A male body built from the packaged templates and catalogue.
class BodyFixture : public ::testing::Test {
protected:
    // The order matters: templates and catalogue have to be there before a body is built or
    // dressed. Init alone does not choose a body, so each test calls SetGendre first.
    void SetUp() override {
        CharacterTemplates::Register(e);
        DataService::Instance()->FetchGameData();
        body = e.CreateObject("CharacterBody")->AddComponent<CharacterBody>();
        body->Init();
    }
    engine::Engine e{Seeded()};
    CharacterBody* body = nullptr;

    // A fixed seed makes the engine's random choices repeat from run to run, such as the slot that
    // takes a new emote.
    static engine::EngineConfig Seeded() {
        engine::EngineConfig c;
        c.randomSeed = 11;
        return c;
    }
};

TEST_F(BodyFixture, EmoteSlotsStartAtOneToFourAndPlayOrReplace) {
    EXPECT_EQ(body->emotesEquipped, (std::array<int32_t, 4>{1, 2, 3, 4}));
    body->SetGendre(DataCosmeticGender::Female, true, false);
    BodyAnimator* animator = body->GetAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->OverrideControllerName(), "OverrideController");

    // Dance 3 sits in slot 2, since the slots hold 1, 2, 3, 4 from index 0. The trigger is named
    // after the slot and not after the dance, and no slot changes.
    body->TriggerEmote(3);
    EXPECT_EQ(animator->LastTrigger(), "Emote2") << "the slot holding it";
    EXPECT_EQ(body->emotesEquipped, (std::array<int32_t, 4>{1, 2, 3, 4}));

    body->TriggerEmote(777);  // no such dance
    EXPECT_EQ(body->emotesEquipped, (std::array<int32_t, 4>{1, 2, 3, 4})) << "unknown ids are not written";
    EXPECT_EQ(animator->LastTrigger(), "Emote2");

    body->TriggerEmote(7);  // a dance no slot holds: one random slot takes it
    // The slot is random, so the test asks which one was used and derives the trigger and clip
    // names from it. For slot 2 these are the trigger "Emote2" and the clip key "emote2", which
    // differ in their first letter.
    const int slot = body->LastPlayedSlot();
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, 4);
    EXPECT_EQ(body->GetEmoteDanceIdAtIndex(slot), 7);
    EXPECT_EQ(animator->LastTrigger(), "Emote" + std::to_string(slot));
    ASSERT_NE(animator->OverrideClip("emote" + std::to_string(slot)), nullptr);
    EXPECT_EQ(animator->OverrideClip("emote" + std::to_string(slot))->name, "Animations/Emotes/EmoteMoonwalk");

    // A null dance empties the slot, which then reads -1.
    body->SetEmoteDance(nullptr, 1);
    EXPECT_EQ(body->GetEmoteDanceIdAtIndex(1), -1);
    // The expected value is read from the array because the random slot above may have been 3: it
    // holds 7 in that case and 4 otherwise.
    EXPECT_EQ(body->GetEmoteDanceIdAtIndex(7), body->emotesEquipped[3]) << "clamped to slot 3";
    EXPECT_EQ(body->GetEmoteDanceIdAtIndex(-5), body->emotesEquipped[0]) << "clamped to slot 0";

    // This record has a name for which there is no clip. The slot must keep its old id, so that
    // the id and the clip played for it do not drift apart.
    DataEmoteDance noClip;
    noClip.id = 40;
    noClip.internalName = "EmoteWithoutClip";
    engine::LogCapture log;
    body->SetEmoteDance(&noClip, 0);
    EXPECT_NE(body->GetEmoteDanceIdAtIndex(0), 40) << "a dance without clip keeps the old id";
    EXPECT_TRUE(log.Contains("Can't find emote dance: EmoteWithoutClip"));
}

TEST(LocalPlayerPet, SetPetSkipsEmptyAndRepeatsAndRecordsNone) {
    engine::Engine e;
    CharacterTemplates::Register(e);
    auto* pet = e.CreateObject("Pet")->AddComponent<LocalPlayerPet>();
    EXPECT_EQ(pet->petId, 1);
    struct Case {
        int32_t id;
        const char* internalName;
        int32_t petId;
        const char* built;  // the pet object's name, empty without one
    };
    // The rows run in order on the same holder, so each starts from what the one above left. After
    // PetCat with id 3, a pet without a name is ignored, and so is PetBat, because the id decides
    // and not the name. The unknown pet removes the cat but leaves the id at 3.
    const Case cases[] = {
        {1, "PetDog", 1, "PetDog"},  // the id a fresh holder starts with, but no pet worn yet: put on
        {1, "PetDog", 1, "PetDog"},  // the pet in force: nothing
        {3, "PetCat", 3, "PetCat"},     {4, "", 3, "PetCat"},  // no internal name
        {3, "PetBat", 3, "PetCat"},                            // same pet id
        {9, "PetUnknown", 3, ""},                              // no template: the old pet is gone, the id stays
        {5, "PetGhost", 5, "PetGhost"}, {0, "None", 0, ""},    // the None pet removes it and records its id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.internalName);
        DataPet data;
        data.id = c.id;
        data.internalName = c.internalName;
        pet->SetPet(data);
        EXPECT_EQ(pet->petId, c.petId);
        // The handle reads as empty once the pet object is gone, which the row without a template
        // and the None row rely on.
        EXPECT_EQ(pet->petObject ? pet->petObject->Name() : std::string(), c.built);
    }
}

TEST_F(BodyFixture, SameTypeKeepsTheBodyAndTheMonsterRoundTripRestoresTheOutfit) {
    using T = DataCosmeticType;
    using G = DataCosmeticGender;
    auto* data = DataService::Instance();
    body->SetGendre(G::Male, true, false);
    BaseCharacterEquipment* male = body->CurrentBody();
    // Hat 1001 is not the default hat 1000, so its survival shows that the second call with the
    // same type did not put the defaults back on.
    body->EquipCosmeticItemToCurrentBody(data->GetCosmeticById(1001));
    body->SetGendre(G::Male, true, false);
    EXPECT_EQ(body->CurrentBody(), male) << "already male: nothing changes, not even the defaults";
    EXPECT_EQ(body->GetCosmeticEquipped().at(T::Hat)->id, 1001);
    BodyAnimator* maleAnimator = body->GetAnimator();

    body->SetGendre(G::Monster, false, true);
    EXPECT_EQ(body->CurrentType(), G::Monster);
    EXPECT_FALSE(male->IsAlive()) << "the old body goes";
    EXPECT_NE(body->GetAnimator(), maleAnimator);
    EXPECT_TRUE(body->GetCosmeticEquipped().empty()) << "the monster wears nothing";
    // Storing while the monster wears nothing must not replace the saved outfit with an empty one,
    // or the player would come back without it.
    body->StorageEquippedItems();
    ASSERT_TRUE(body->equippedItems.has_value());
    EXPECT_EQ(body->equippedItems->at(T::Hat)->id, 1001) << "the stored outfit survives the monster";

    struct Case {
        G type;
        int32_t eyes;
    };
    // The rows go on from the monster: to female, back to monster, then to male. The hat is
    // carried through all of them, while the eyes follow the body, 9001 for female and 9000 for
    // male. The eyes given for the monster are not compared, since that row ends early.
    for (const Case& c : {Case{G::Female, 9001}, Case{G::Monster, 9001}, Case{G::Male, 9000}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        body->SetGendre(c.type, false, true);
        if (c.type == G::Monster) continue;
        auto worn = body->GetCosmeticEquipped();
        EXPECT_EQ(worn.at(T::Hat)->id, 1001);
        EXPECT_EQ(worn.at(T::Eyes)->id, c.eyes) << "the eyes of its own body type";
    }
}

TEST_F(BodyFixture, GhostLookOutlineAndAMissingTemplate) {
    body->SetGendre(DataCosmeticGender::Male, true, false);
    auto renderers = body->CurrentBody()->GetRenderers();
    ASSERT_FALSE(renderers.empty());
    body->SetGhostState(true);
    for (auto* r : renderers) EXPECT_EQ(r->EffectiveProperties().GetFloat("_IsGhost"), 1.0f);
    EXPECT_TRUE(body->GetAnimator()->GetBool("isGhost"));
    // A second call with the same value writes nothing.
    render::MaterialPropertyBlock cleared;
    // Emptying the block makes a repeated write visible: if the second call wrote again, the
    // property would be back.
    renderers.front()->SetPropertyBlock(cleared);
    body->SetGhostState(true);
    EXPECT_FALSE(renderers.front()->EffectiveProperties().HasProperty("_IsGhost"));
    body->SetGhostState(false);
    // The fallback of -1 tells a written 0 from a missing property.
    EXPECT_EQ(renderers.back()->EffectiveProperties().GetFloat("_IsGhost", -1), 0.0f);

    body->SetOutlineState(true);
    // Switching the outline on gives every renderer a width of 0.025 without a call to
    // SetOutlineWidth, which then changes it.
    for (auto* r : renderers) EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Extrusion"), 0.025f);
    body->SetOutlineWidth(0.1f);
    EXPECT_FLOAT_EQ(renderers.front()->EffectiveProperties().GetFloat("_Extrusion"), 0.1f);

    // The male renderers collected above belong to the replaced body, so the loop below asks the
    // new body for its own.
    body->SetGendre(DataCosmeticGender::Monster, false, false);
    body->SetGhostState(true);
    // The state is remembered even though the monster's renderers are not given the ghost
    // property.
    EXPECT_TRUE(body->IsGhost());
    for (auto* r : body->CurrentBody()->GetRenderers())
        EXPECT_FALSE(r->EffectiveProperties().HasProperty("_IsGhost")) << "the monster keeps its look";
}

TEST(CharacterBody, AMissingTemplateIsReportedAndBuildsNothing) {
    engine::Engine e;
    engine::LogCapture log;
    // No templates were registered in this engine, so the lookup of the female body has to fail.
    auto* lonely = e.CreateObject("CharacterBody")->AddComponent<CharacterBody>();
    lonely->Init();
    lonely->SetGendre(DataCosmeticGender::Female, true, false);
    EXPECT_EQ(lonely->CurrentBody(), nullptr);
    // The type stays at its starting value, so a failed build does not claim to be female.
    EXPECT_EQ(lonely->CurrentType(), DataCosmeticGender::Any);
    EXPECT_TRUE(log.Contains("Player body object not found: Prefabs/Character/BodyBase/FemaleBodyBase"));
}

TEST_F(BodyFixture, RoundClipsBroomAndFishRelease) {
    body->SetGendre(DataCosmeticGender::Female, true, false);
    auto* data = DataService::Instance();
    BodyAnimator* animator = body->GetAnimator();
    // Starting a round on map 2 swaps both vent clips for that map's own. They are looked up by
    // the name of the clip they replace.
    body->OnRoundStarted(GameMode::Core, data->GetMapById(2).get());
    ASSERT_NE(animator->OverrideClip("VentEnter"), nullptr);
    EXPECT_EQ(animator->OverrideClip("VentEnter")->name, "Animations/Vents/map-hauntedmansion/VentBroomMansion");
    EXPECT_EQ(animator->OverrideClip("VentExit")->name, "Animations/Vents/map-hauntedmansion/VentExitMansion");

    body->SetPlayerLocomotionByMode(GameMode::Fishing);
    EXPECT_EQ(animator->OverrideClip("character_run")->name, "Animations/Locomotion/Run/character_run_fishing");
    // Going back to the core mode has to restore the normal locomotion clips, or the fishing ones
    // would stay for the next round.
    body->SetPlayerLocomotionByMode(GameMode::Core);
    EXPECT_EQ(animator->OverrideClip("character_idle")->name, "Animations/Locomotion/Idle/character_idle");

    auto* humanoid = dynamic_cast<HumanoidCharacterEquipment*>(body->CurrentBody());
    ASSERT_NE(humanoid, nullptr);
    humanoid->OnTriggerVentAnimation();
    EXPECT_FALSE(humanoid->IsBroomShown()) << "outside a match on map 2 there is no broom";

    // A humanoid holds up the released fish in the catch's colours.
    body->TriggerFishRelease(2, 2.5f);
    // Inactive children are included in the search, and exactly one fish must be found.
    auto fishes = humanoid->GetExtraContainer()->GetGameObject().GetComponentsInChildren<LocalFishRenderer>(true);
    ASSERT_EQ(fishes.size(), 1u);
    ASSERT_NE(fishes[0]->bodyRenderer.Get(), nullptr);
    // The colours are read from the renderer's property block, where they belong to this fish
    // alone and not to a material that other fish may share.
    render::MaterialPropertyBlock fishColours;
    fishes[0]->bodyRenderer->GetPropertyBlock(fishColours);
    EXPECT_TRUE(fishColours.HasProperty("_LayerColorRGBDeviation")) << "the skin goes to the \"Color\" layer";
    EXPECT_TRUE(fishColours.HasProperty("_Layer1RGBDeviation")) << "the spots go to layer 1";
    // 90 frames are 1.5 s, longer than the 1.33 s that a release blocks input, so the first
    // release is over before the monster's begins.
    e.StepFrames(90, 1.0f / 60);

    body->SetGendre(DataCosmeticGender::Monster, false, false);
    auto* input = InputService::Instance();
    body->TriggerFishRelease(1, 2.5f);
    EXPECT_TRUE(input->isPerformingBlockingAction) << "input blocked even on the monster";
    EXPECT_EQ(body->GetAnimator()->LastTrigger(), "ReleaseFish");
    // The block is checked on both sides of its end: still on after 60 frames, which is 1 s, and
    // off after 30 more, at 1.5 s.
    e.StepFrames(60, 1.0f / 60);  // 1 s
    EXPECT_TRUE(input->isPerformingBlockingAction);
    e.StepFrames(30, 1.0f / 60);  // 1.5 s
    EXPECT_FALSE(input->isPerformingBlockingAction) << "released after 1.33 s";
}

TEST(FadeableRenderer, ReCollectsTheRenderersOfANewBodyAndKeepsItsAlpha) {
    engine::Engine e;
    CharacterTemplates::Register(e);
    auto* root = e.CreateObject("State(Predicted)");
    auto* fade = root->AddComponent<FadeableRenderer>();
    auto* body = engine::GameObject::Create("CharacterBody", &root->GetTransform())->AddComponent<CharacterBody>();
    body->SetGendre(DataCosmeticGender::Male, true, false);
    // Nothing has been collected yet, so this alpha is only remembered. It reaches the renderers
    // when MarkAsDirty collects them.
    fade->SetAlpha(0.25f);
    EXPECT_EQ(fade->RendererCount(), 0u) << "not collected before MarkAsDirty";
    fade->MarkAsDirty();
    const size_t humanoid = fade->RendererCount();
    EXPECT_GE(humanoid, 2u) << "body and its inactive broom";

    body->SetGendre(DataCosmeticGender::Monster, false, true);
    // Renderers of the replaced body drop out of the count by themselves, but those of the new
    // body are not picked up until the next MarkAsDirty.
    EXPECT_EQ(fade->RendererCount(), 0u) << "the old body's renderers are gone";
    fade->MarkAsDirty();
    auto renderers = body->CurrentBody()->GetGameObject().GetComponentsInChildren<render::Renderer>(true);
    ASSERT_EQ(fade->RendererCount(), renderers.size());
    // The fallback is 1, so a renderer that never got the alpha fails the check. The monster takes
    // 0.25 although SetAlpha was not called again after the change.
    for (auto* r : renderers) EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Alpha", 1), 0.25f);

    // An alpha above the range is clamped: after 3 it reads 1. The fallback of 0 in the loop below
    // makes sure that the 1 was really written.
    for (float alpha : {-2.0f, 3.0f}) fade->SetAlpha(alpha);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    for (auto* r : renderers) EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Alpha", 0), 1.0f);
}

// A fader takes meshes, skinned meshes, sprites and particles under it, but not the renderers of
// an object that carries a fader of its own, nor lines and texts.
TEST(FadeableRenderer, ANestedFaderKeepsItsRenderersAndOnlyFadingKindsAreTaken) {
    engine::Engine e;
    auto* root = e.CreateObject("Player");
    auto* outer = root->AddComponent<FadeableRenderer>();
    auto* mesh = root->AddComponent<render::MeshRenderer>();
    auto* sprite = engine::GameObject::Create("Disc", &root->GetTransform())->AddComponent<render::SpriteRenderer>();
    auto* particles =
        engine::GameObject::Create("Sparks", &root->GetTransform())->AddComponent<render::ParticleSystem>();
    auto* skinned =
        engine::GameObject::Create("Skin", &root->GetTransform())->AddComponent<render::SkinnedMeshRenderer>();
    auto* line = engine::GameObject::Create("Line", &root->GetTransform())->AddComponent<render::LineRenderer>();
    engine::GameObject* pet = engine::GameObject::Create("Pet", &root->GetTransform());
    auto* inner = pet->AddComponent<FadeableRenderer>();
    auto* petMesh = pet->AddComponent<render::MeshRenderer>();
    // The tail has no fader of its own, so the outer fader takes it although the pet above it is
    // left out. The exclusion goes by object and not by branch.
    auto* petChild = engine::GameObject::Create("Tail", &pet->GetTransform())->AddComponent<render::MeshRenderer>();
    // The inner fader goes first because the tail lies under both, and the alpha written last
    // stays: first 0.5, then 0.25.
    inner->MarkAsDirty();
    inner->SetAlpha(0.5f);
    outer->MarkAsDirty();
    outer->SetAlpha(0.25f);
    EXPECT_EQ(outer->RendererCount(), 5u) << "mesh, sprite, particles, skin and the pet's tail";
    // The pointers have different types, so the list has to name the common base class; it could
    // not be deduced from them.
    for (render::Renderer* r : std::initializer_list<render::Renderer*>{mesh, sprite, particles, skinned, petChild})
        EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Alpha", 1), 0.25f) << r->GetGameObject().Name();
    EXPECT_FLOAT_EQ(petMesh->EffectiveProperties().GetFloat("_Alpha", 1), 0.5f) << "faded only by its own fader";
    // The line was never given an alpha, so the fallback of 1 comes back.
    EXPECT_FLOAT_EQ(line->EffectiveProperties().GetFloat("_Alpha", 1), 1) << "lines do not fade";
}

// The same alpha again leaves untouched blocks alone, but a block changed behind the fader's back
// takes the alpha again at the next call.
TEST(FadeableRenderer, ABlockChangedBehindItsBackTakesTheAlphaAgain) {
    struct Case {
        const char* what;
        std::function<void(render::Renderer&)> change;
    };
    // The changes differ in what is left behind: no block values, a wrong alpha, a missing alpha,
    // another block, an unrelated value beside the right alpha, or a material with its own alpha.
    // In every case the effective alpha must be right after the next call.
    const Case cases[] = {
        {"cleared", [](render::Renderer& r) { r.PropertyBlock().Clear(); }},
        {"alpha overwritten", [](render::Renderer& r) { r.PropertyBlock().SetFloat("_Alpha", 0.9f); }},
        {"alpha removed", [](render::Renderer& r) { r.PropertyBlock().Remove("_Alpha"); }},
        {"replaced by a block without it",
         [](render::Renderer& r) {
             render::MaterialPropertyBlock other;
             other.SetFloat("_Frame", 3);
             r.SetPropertyBlock(other);
         }},
        {"another value set", [](render::Renderer& r) { r.PropertyBlock().SetFloat("_Frame", 2); }},
        {"material replaced by one with an alpha of its own",
         [](render::Renderer& r) {
             auto m = std::make_shared<render::Material>();
             m->SetFloat("_Alpha", 0.1f);
             r.SetSharedMaterial(m);
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a new engine and new renderers, so a change made by one row cannot affect
        // the next.
        engine::Engine e;
        auto* root = e.CreateObject("Player");
        auto* fade = root->AddComponent<FadeableRenderer>();
        auto* body = root->AddComponent<render::MeshRenderer>();
        auto* cap = engine::GameObject::Create("Cap", &root->GetTransform())->AddComponent<render::SpriteRenderer>();
        fade->MarkAsDirty();
        fade->SetAlpha(0.4f);
        // The cap is the control: the change below touches the body alone. A write to a block
        // raises its version, so an equal version later shows that the cap was skipped, which
        // reading the alpha could not show.
        const uint64_t capVersion = cap->PropertyBlock().Version();
        c.change(*body);
        fade->SetAlpha(0.4f);
        EXPECT_FLOAT_EQ(body->EffectiveProperties().GetFloat("_Alpha", 1), 0.4f) << c.what;
        EXPECT_EQ(cap->PropertyBlock().Version(), capVersion) << c.what << ": the untouched block is left alone";
        // With a new value the shortcut for unchanged blocks must not apply, so both renderers
        // have to follow.
        fade->SetAlpha(0.7f);
        for (render::Renderer* r : std::initializer_list<render::Renderer*>{body, cap})
            EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Alpha", 1), 0.7f)
                << c.what << ": a new alpha reaches all";
    }
}

// A renderer collected again (or newly) takes the alpha even when the alpha did not change.
TEST(FadeableRenderer, ARecollectedRendererTakesTheAlpha) {
    engine::Engine e;
    auto* root = e.CreateObject("Player");
    auto* fade = root->AddComponent<FadeableRenderer>();
    fade->MarkAsDirty();
    fade->SetAlpha(0.3f);
    auto* late = engine::GameObject::Create("Late", &root->GetTransform())->AddComponent<render::MeshRenderer>();
    // Repeating the alpha does not search for new renderers; that is left to MarkAsDirty.
    fade->SetAlpha(0.3f);
    EXPECT_FALSE(late->PropertyBlock().HasProperty("_Alpha")) << "not collected yet";
    fade->MarkAsDirty();
    // Collecting applies the current alpha at once, so no further SetAlpha is needed and the new
    // renderer does not stay opaque.
    EXPECT_FLOAT_EQ(late->PropertyBlock().GetFloat("_Alpha", 1), 0.3f);
}

// The monster body carries the unleash effects, so a player that turns into the monster has them.
TEST(MonsterUnleashVisuals, TheMonsterBodyCarriesTheUnleashEffects) {
    engine::Engine e;
    CharacterTemplates::Register(e);
    auto* root = e.CreateObject("State(Predicted)");
    auto* body = engine::GameObject::Create("CharacterBody", &root->GetTransform())->AddComponent<CharacterBody>();
    body->SetGendre(DataCosmeticGender::Male, true, false);
    // The search includes inactive objects, so effects that were present but switched off would be
    // found too.
    EXPECT_EQ(root->GetComponentInChildren<MonsterUnleashVisuals>(true), nullptr) << "not on a crew body";
    body->SetGendre(DataCosmeticGender::Monster, false, true);
    auto* visuals = root->GetComponentInChildren<MonsterUnleashVisuals>(true);
    ASSERT_NE(visuals, nullptr);
    visuals->TriggerMonsterEffects(true);
    EXPECT_TRUE(visuals->HasIdleEffect());
}

TEST(MonsterUnleashVisuals, OnlyWithBothEffectsItStartsTheIdleEffectHereAndLeavesABurstInTheScene) {
    engine::Engine e;
    CharacterTemplates::Register(e);
    // Without both templates every call is ignored.
    for (int missing = 0; missing < 2; ++missing) {
        // Round 0 sets just the burst's template and round 1 just the idle one's, so each is
        // missing once. Neither an effect nor a child object may appear.
        auto* go = e.CreateObject("Monster");
        auto* visuals = go->AddComponent<MonsterUnleashVisuals>();
        (missing ? visuals->unleashVFXIdle : visuals->unleashVFXIncidental) = MonsterUnleashVisuals::kIdleEffect;
        visuals->TriggerMonsterEffects(true);
        EXPECT_FALSE(visuals->HasIdleEffect()) << missing;
        EXPECT_EQ(go->GetTransform().ChildCount(), 0) << missing;
    }
    auto* go = e.CreateObject("Monster");
    // A place away from the origin shows that the effect is put where the monster stands.
    go->GetTransform().SetPosition({3, 0, 4});
    auto* visuals = go->AddComponent<MonsterUnleashVisuals>();
    visuals->unleashVFXIdle = MonsterUnleashVisuals::kIdleEffect;
    visuals->unleashVFXIncidental = MonsterUnleashVisuals::kIncidentalEffect;
    // Counts particle systems that are not below this monster. The idle effect is its child and
    // does not count, which leaves the bursts.
    auto bursts = [&] {
        int n = 0;
        for (auto* p : e.FindObjectsOfType<render::ParticleSystem>())
            if (!p->GetTransform().IsChildOf(&go->GetTransform())) ++n;
        return n;
    };
    visuals->TriggerMonsterEffects(true);
    ASSERT_TRUE(visuals->HasIdleEffect());
    EXPECT_EQ(visuals->currentUnleashVFXIdle->GetTransform().Parent(), &go->GetTransform())
        << "the idle effect is a child";
    EXPECT_EQ(visuals->currentUnleashVFXIdle->GetTransform().Position(), (engine::Vector3{3, 0, 4}));
    EXPECT_EQ(bursts(), 1) << "the burst is left in the scene, not under the monster";
    // 50 steps of 0.05 s are 2.5 s, enough for the burst to end. The idle effect has no such end
    // and runs until it is switched off.
    e.StepFrames(50, 0.05f);
    EXPECT_TRUE(visuals->HasIdleEffect()) << "the idle effect stays";
    EXPECT_EQ(bursts(), 0) << "the burst is gone after its time";
    visuals->TriggerMonsterEffects(false);
    // The removed effect leaves the hierarchy with the engine step, so the child count is read
    // after it.
    e.Step(0.02f);
    EXPECT_FALSE(visuals->HasIdleEffect());
    EXPECT_EQ(go->GetTransform().ChildCount(), 0) << "idle effect removed";
}

// The monster seen from above: its calm body, then on unleash its body turns to the raging
// look and sparks fly out around it; turned off, the calm body comes back without embers.
TEST(MonsterUnleashVisuals, TheUnleashIsSeenOnTheBodyAndAroundIt) {
    engine::Engine e;
    testsupport::InstallUi(e, 400, 400);
    CharacterTemplates::Register(e);
    auto* monster = e.Instantiate(CharacterBody::kMonsterBody);
    ASSERT_NE(monster, nullptr);
    auto* visuals = monster->GetComponent<MonsterUnleashVisuals>();
    ASSERT_NE(visuals, nullptr);
    auto* camObj = e.CreateObject("Main Camera");
    // The camera hangs 10 units above the monster and is turned 90 degrees about x to look
    // straight down, which puts the monster at the middle of the picture, pixel 200, 200.
    camObj->GetTransform().SetPosition({0, 10, 0});
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    // The size is half the height of the view, so 8 units fill 400 pixels.
    cam->orthographicSize = 4;  // 50 pixels a unit
    cam->backgroundColor = {0.1f, 0.12f, 0.25f, 1};
    e.Step(1.0f / 60);
    // Red: the raging look (glow, eyes); warm: the sparks and embers, fading into the dark ground.
    auto red = [](render::Pixel p) { return p.r > 180 && p.g < 110 && p.b < 110; };
    auto orange = [](render::Pixel p) { return p.r > 110 && p.r > p.b + 70 && p.g > 40; };
    // Takes a frame and counts the pixels that match a colour test, either inside the body's
    // square or outside it. This keeps the body's glow apart from the sparks that fly around it.
    auto count = [&](const char* png, auto pick, bool inside) {
        const render::Texture& f = testsupport::Frame(e, png);
        int n = 0;
        for (int y = 0; y < f.Height(); ++y)
            for (int x = 0; x < f.Width(); ++x) {
                // The square reaches 44 pixels to each side of the middle, just under 0.9 units at
                // this scale.
                const bool inBody = std::abs(x - 200) < 45 && std::abs(y - 200) < 45;
                if (inBody == inside && pick(f.AtScreen(x, y))) ++n;
            }
        return n;
    };
    // The calm picture may contain some red of its own, so its count is the base line and the
    // later checks compare with it instead of with zero.
    const int calmRed = count(testsupport::BuildScreenshotPath("monster-calm.png").c_str(), red, true);
    EXPECT_GT(count(
                  "", [](render::Pixel p) { return p.g > p.r + 30 && p.g > p.b + 30; }, true),
              400)
        << "the calm body is its green picture";
    EXPECT_EQ(count("", orange, false), 0) << "no effect before the unleash";
    visuals->TriggerMonsterEffects(true);
    // 12 frames are 0.2 s, early enough to catch the sparks in flight outside the body.
    e.StepFrames(12, 1.0f / 60);
    EXPECT_GT(count(testsupport::BuildScreenshotPath("monster-unleash.png").c_str(), orange, false), 20)
        << "sparks fly out around the monster";
    // The raging look is measured a second later, at 1.2 s after the start, and needs over 100 red
    // pixels more than the calm body.
    e.StepFrames(60, 1.0f / 60);
    EXPECT_GT(count(testsupport::BuildScreenshotPath("monster-raging.png").c_str(), red, true), calmRed + 100)
        << "the body shows its raging look";
    visuals->TriggerMonsterEffects(false);
    // Embers already in the air need time to die out, so 2 s pass before the picture has to be
    // calm. Five pixels of tolerance allow for small differences in the body, but none are allowed
    // around it.
    e.StepFrames(120, 1.0f / 60);
    EXPECT_LE(count("", red, true), calmRed + 5) << "calm again";
    EXPECT_EQ(count("", orange, false), 0) << "no embers once off";
}

}  // namespace
