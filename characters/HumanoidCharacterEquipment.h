#pragma once
// The male and female bodies: fifteen equipment slots dressed one cosmetic at a time, required
// slots kept filled with defaults, the extras one cosmetic imposes on other slots, the skin
// colour, and the clips of the animator override (emotes, idle and run, vent animations).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/CharacterEquipmentItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {
class GameObject;
}

class HumanoidCharacterEquipment : public BaseCharacterEquipment {
public:
    static constexpr int32_t kBroomMapId = 2;
    static constexpr float kBroomSeconds = 0.6f;

    bool initOnStart = false;
    bool setDefaultOnInit = false;
    engine::Ref<render::SkinnedMeshRenderer> torsoSkinRenderer, handsSkinRenderer, armsSkinRenderer, pantsSkinRenderer,
        shoesSkinRenderer, neckSkinRenderer, headSkinRenderer, eyesbrowsSkinRenderer, eyesSkinRenderer,
        lipsSkinRenderer;
    engine::Ref<engine::Transform> extraContainer, hatBoneContainer, backBoneContainer;
    engine::Ref<engine::GameObject> broom;
    engine::Ref<engine::Transform> fishingRod;
    Cosmetic equipedSkin;

    bool AvoidGhostState() const override { return true; }
    std::vector<render::Renderer*> GetRenderers() const override;
    std::optional<EquippedItems> GetEquippedItems() const override;
    std::optional<LockStates> GetTypesLockState() const override;
    engine::Transform* GetLeftHandHolder() override;
    engine::Transform* GetRightHandHolder() override;
    void Init() override;
    void OverrideAnimatorController() override;
    void SetToDefault() override;
    void EquippedItemsByType(const EquippedItems& cosmetics) override;
    void EquipItem(const Cosmetic& dataCosmetic, bool checkSafetyEquipmment, bool isExtra, bool lockItem) override;
    void ForceResetSortingOrder() override;
    void OnRoundStart(GameMode mode, const DataMap* dataMap) override;
    // Shows the broom for 0.6 s inside a match on the map with id 2.
    void OnTriggerVentAnimation() override;
    bool TrySetEmote(const std::string& key, const std::string& internalName) override;
    void TriggerEmote(int emoteKey) override;
    void TriggerEyeExpressionAnimation(ExpressionState eye, ExpressionState onFinish, bool setBlinkingState) override;
    void TriggerMouthExpressionAnimation(ExpressionState mouth, ExpressionState onFinish) override;
    void TriggerExpressionAnimation(ExpressionState mouth, ExpressionState eye, bool setBlinkingState) override;
    bool TrySetPlayerIdle(GameMode mode) override;
    bool TrySetPlayerRun(GameMode mode) override;
    engine::Transform* GetFishingRodHolder() override { return fishingRod.Get(); }
    void ToggleFishingRod(bool status) override;
    engine::Transform* GetExtraContainer() const { return extraContainer.Get(); }
    // An animation event's entry: hides the slot named by the text.
    void TriggerHideCosmetic(const std::string& cosmeticType);

    void CheckSafetyEquippment();
    void ResetItemToDefault(CharacterEquipmentItem& item);
    void RemovePrevCosmetic(const Cosmetic& prevDataCosmetic);
    void HandleExtraCosmetics(const Cosmetic& dataCosmetic);
    void ForceToHide(DataCosmeticType type, bool hide, bool hideEquipped, bool reset, bool lockItem);
    void SetSkinColor(const Cosmetic& dataSkinColor);

    // The slot of a type; nullptr for a type without one.
    CharacterEquipmentItem* Slot(DataCosmeticType type) const;
    // The slots in their order.
    std::vector<CharacterEquipmentItem*> Slots() const;
    bool IsBroomShown() const;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    template <class T, class... A>
    T* AddSlot(A&&... args);
    void AnnounceToAll(const Cosmetic& dataCosmetic);
    // A clip of the override by path into a slot; false (and the message logged) when missing.
    BodyAnimator::Clip LoadClip(const std::string& path) const;
    // The clip at path into the override slot; false when it is missing.
    bool TrySetLocomotion(const std::string& slot, const std::string& path);

    bool hasnInitialize = false;
    engine::Ref<engine::Transform> leftHandHolder, rightHandHolder;
    std::vector<std::pair<DataCosmeticType, std::unique_ptr<CharacterEquipmentItem>>> bodyItems;
    engine::RoutineHandle broomRoutine_;
};
