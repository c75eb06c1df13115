#pragma once
// What the emote and outfit previews share: a pooled fake character on the stage, dressed as
// the user is, and framed by its body's bounds.
#include "characters/CharacterBody.h"
#include "characters/ItemPreviewBase.h"

class FakeCharacterPreview : public ItemPreviewBase {
public:
    static constexpr const char* kFakeCharacter = "Prefabs/Character/BodyBase/CharacterBody";

    engine::Ref<CharacterBody> fakeCharacterBody;

protected:
    // Takes a fake character from the pool under the item parent once; false without one.
    bool TakeFakeCharacter();
    render::Bounds GetItemBounds() const override;
};

class EmotePreview : public FakeCharacterPreview {
public:
    std::shared_ptr<const DataEmoteDance> emote;

    void SetEmoteData(std::shared_ptr<const DataEmoteDance> data, const std::string& rarity);
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    // The user's body type and outfit, without outline.
    void SetFakeCharacterRender();
    bool IsDancing() const { return danceLoop_.IsRunning(); }

protected:
    void CreateItem() override;
    void RenderItemPreview() override;

private:
    engine::Routine PlayEmoteInLoop();
    engine::RoutineHandle danceLoop_;
};

class OutfitPreview : public FakeCharacterPreview {
public:
    std::vector<std::shared_ptr<const DataCosmetic>> outfit;
    DataCosmeticGender currentGender = DataCosmeticGender::Male;
    std::vector<std::shared_ptr<const DataCosmetic>> defaultOutfit;

    void SetOutfitData(std::vector<std::shared_ptr<const DataCosmetic>> items);
    void SetFakeCharacterRender();
    // The user's own clothes, adapted to the outfit's body type.
    void ResetOutfit();
    void RandomizeCharacter(DataCosmeticGender currentGender);
    // Female or Male by the majority of the outfit's pieces; the user's own body type on a tie.
    void ValidateOutfitAndGender();

protected:
    void CreateItem() override;
    void RenderItemPreview() override;
};
