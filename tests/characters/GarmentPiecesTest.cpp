// The stand-in garments drawn as several pieces: worn on a body, every piece moves with the
// body's bones and takes the look the slot gives the garment.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "characters/GarmentPieces.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

using T = DataCosmeticType;

bool IsUnder(const engine::Transform* t, const engine::GameObject& ancestor) {
    for (; t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

TEST(GarmentPieces, WornPiecesFollowTheBodysBonesAndTheSlotsLook) {
    engine::Engine e;
    CharacterTemplates::Register(e);
    DataService::Instance()->FetchGameData();
    ASSERT_TRUE(DataService::Instance()->IsDataLoaded());
    auto* body = e.CreateObject("CharacterBody")->AddComponent<CharacterBody>();
    body->Init();
    body->SetGendre(DataCosmeticGender::Male, true, false);
    e.StepFrames(2, 1.0f / 60);
    auto* humanoid = dynamic_cast<HumanoidCharacterEquipment*>(body->CurrentBody());
    ASSERT_NE(humanoid, nullptr);

    // The defaults: a T-shirt, jeans and sneakers, each of several pieces.
    for (T type : {T::Torso, T::Pants, T::Shoes}) {
        SCOPED_TRACE(static_cast<int>(type));
        CharacterEquipmentItem* slot = humanoid->Slot(type);
        ASSERT_TRUE(slot && slot->Equipped());
        auto* pieces = slot->Equipped()->GetComponent<GarmentPieces>();
        ASSERT_NE(pieces, nullptr);
        ASSERT_FALSE(pieces->followers.empty());
        EXPECT_EQ(pieces->leader.Get(), slot->GetEquippedRenderer()) << "the piece the slot binds and tints leads";

        slot->SetOutlineState(true);
        e.StepFrames(1, 1.0f / 60);
        for (const auto& piece : pieces->followers) {
            render::SkinnedMeshRenderer* r = piece.renderer.Get();
            ASSERT_NE(r, nullptr);
            SCOPED_TRACE(r->GetGameObject().Name());
            ASSERT_FALSE(r->bones.empty());
            engine::Transform* bone = r->bones.front().Get();
            ASSERT_NE(bone, nullptr);
            EXPECT_FALSE(IsUnder(bone, *slot->Equipped())) << "still on the garment's own skeleton";
            EXPECT_EQ(bone->GetGameObject().Name(), piece.boneNames.front());
            render::MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            EXPECT_GT(block.GetFloat("_Extrusion"), 0.0f) << "the outline the slot gave the garment";

            // The body's bone moves (an emote): the piece goes with it.
            const engine::Vector3 before = r->WorldBounds().center;
            bone->SetLocalPosition(bone->LocalPosition() + engine::Vector3{0.2f, -0.1f, 0});
            e.StepFrames(1, 1.0f / 60);
            const engine::Vector3 moved = r->WorldBounds().center - before;
            EXPECT_NEAR(moved.x, 0.2f, 1e-3f);
            EXPECT_NEAR(moved.y, -0.1f, 1e-3f);
            bone->SetLocalPosition(bone->LocalPosition() - engine::Vector3{0.2f, -0.1f, 0});
        }
        slot->SetOutlineState(false);
        e.StepFrames(1, 1.0f / 60);
        for (const auto& piece : pieces->followers) {
            render::MaterialPropertyBlock block;
            piece.renderer->GetPropertyBlock(block);
            EXPECT_EQ(block.GetFloat("_Extrusion"), 0.0f) << "the outline goes with the garment's";
        }
        // A piece's block changed behind the leader's back takes the leader's again.
        render::SkinnedMeshRenderer* first = pieces->followers.front().renderer.Get();
        first->PropertyBlock().SetFloat("_Extrusion", 0.3f);
        e.StepFrames(1, 1.0f / 60);
        render::MaterialPropertyBlock lead, copied;
        pieces->leader->GetPropertyBlock(lead);
        first->GetPropertyBlock(copied);
        EXPECT_TRUE(copied == lead);
    }
}

// Every part of a character is drawn in one sorting order, so a hair piece lying over the face
// may be drawn over it. No hair cut covers the face: from the mouth up to the eyes, between
// the eyes' outer edges (in the head bone's space).
TEST(GarmentPieces, NoHairCutCoversTheFace) {
    engine::Engine e;
    CharacterTemplates::Register(e);
    DataService::Instance()->FetchGameData();
    ASSERT_TRUE(DataService::Instance()->IsDataLoaded());
    int cuts = 0;
    for (const auto& c : *DataService::Instance()->GetCosmetics()) {
        if (c->type != T::Hair || c->parentId > 0) continue;
        const std::string path = "Prefabs/Character/Hair/" + c->internalName;
        if (!e.HasTemplate(path)) continue;
        SCOPED_TRACE(c->internalName);
        ++cuts;
        engine::GameObject* model = e.Instantiate(path);
        ASSERT_NE(model, nullptr);
        for (auto* r : model->GetComponentsInChildren<render::SkinnedMeshRenderer>(true)) {
            SCOPED_TRACE(r->GetGameObject().Name());
            const render::Bounds b = r->sharedMesh->bounds;
            const bool clear = b.Max().x <= -0.15f || b.Min().x >= 0.15f || b.Max().y <= 0.06f || b.Min().y >= 0.26f;
            EXPECT_TRUE(clear) << "lies over the face";
        }
        engine::Destroy(model);
    }
    EXPECT_GE(cuts, 3);
}

}  // namespace
