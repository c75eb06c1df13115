#pragma once
// What the eye and lips slots share: a face set instead of a model, and the move of their face
// driver onto a part of a worn head model ("base_head/skin_head_eyes" or "..._mouth").
#include "characters/CharacterEquipmentHeadItem.h"
#include "characters/CharacterEquipmentItem.h"
#include "characters/ExpressionStateMachine.h"

class CharacterEquipmentFaceItem : public CharacterEquipmentItem {
public:
    CharacterEquipmentFaceItem(DataCosmeticGender gender, DataCosmeticType type,
                               render::SkinnedMeshRenderer* baseRenderer, engine::Transform* container,
                               CharacterEquipmentHeadItem* headItem, ExpressionStateMachine* expressionController)
        : CharacterEquipmentItem(gender, type, baseRenderer, container),
          expressionController(expressionController),
          headItem(headItem) {}

    void OnItemEquipped(const Cosmetic& dataCosmetic) override;
    // Gets or adds a driver on the mesh object and hands it to the face, unless it is there already.
    void OnUpdateExpressionDriver(engine::GameObject* targetMesh);

protected:
    // The head model's part this slot moves onto; the face's driver of this slot and its setter.
    virtual const char* HeadPartPath() const = 0;
    virtual ExpressionDriver* CurrentDriver() const = 0;
    virtual void HandDriver(ExpressionDriver* driver) = 0;
    // The set "Data/Expressions/{folder}/{name}"; logs "Expression set not found: {0}" when missing.
    std::shared_ptr<const ScriptableExpressionSet> LoadSet(const char* folder, const std::string& name) const;

    engine::Ref<ExpressionStateMachine> expressionController;
    CharacterEquipmentHeadItem* headItem;
};

class CharacterEquipmentEyeItem : public CharacterEquipmentFaceItem {
public:
    CharacterEquipmentEyeItem(DataCosmeticGender gender, render::SkinnedMeshRenderer* baseRenderer,
                              engine::Transform* container, CharacterEquipmentHeadItem* headItem,
                              ExpressionStateMachine* expressionController)
        : CharacterEquipmentFaceItem(gender, DataCosmeticType::Eyes, baseRenderer, container, headItem,
                                     expressionController) {}

    bool OnEquipCosmetic(const Cosmetic& dataCosmetic, const Cosmetic& parentDataCosmetic, int layer) override;

protected:
    const char* HeadPartPath() const override { return "base_head/skin_head_eyes"; }
    ExpressionDriver* CurrentDriver() const override;
    void HandDriver(ExpressionDriver* driver) override;
};

class CharacterEquipmentLipsItem : public CharacterEquipmentFaceItem {
public:
    CharacterEquipmentLipsItem(DataCosmeticGender gender, render::SkinnedMeshRenderer* baseRenderer,
                               engine::Transform* container, CharacterEquipmentHeadItem* headItem,
                               ExpressionStateMachine* expressionController)
        : CharacterEquipmentFaceItem(gender, DataCosmeticType::Lips, baseRenderer, container, headItem,
                                     expressionController) {}

    bool OnEquipCosmetic(const Cosmetic& dataCosmetic, const Cosmetic& parentDataCosmetic, int layer) override;

protected:
    const char* HeadPartPath() const override { return "base_head/skin_head_mouth"; }
    ExpressionDriver* CurrentDriver() const override;
    void HandDriver(ExpressionDriver* driver) override;
};
