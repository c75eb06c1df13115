#pragma once
// The holder of a visible character (players, the menu avatar, dummies, previews): builds the
// body of its type from that type's template, keeps the outfit across rebuilds, four emote
// slots, the ghost look and the outline, and forwards expressions, locomotion clips, the rod and
// the fish-release gesture to the built body.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "characters/EquipmentDictionary.h"
#include "characters/ExpressionState.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"
#include "core/data/DataEmoteDance.h"
#include "core/data/DataMap.h"
#include "match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace engine {
class Transform;
}
class BaseCharacterEquipment;
class BodyAnimator;

class CharacterBody : public engine::Component {
public:
    static constexpr int kEmoteSlots = 4;
    static constexpr float kOutlineWidth = 0.025f;
    static constexpr float kFishReleaseSeconds = 1.33f;
    static constexpr const char* kMaleBody = "Prefabs/Character/BodyBase/MaleBodyBase";
    static constexpr const char* kFemaleBody = "Prefabs/Character/BodyBase/FemaleBodyBase";
    static constexpr const char* kMonsterBody = "Prefabs/Character/BodyBase/MonsterBodyBase";
    static constexpr const char* kReleasedFish = "Prefabs/Fishes/ReleasedFish";
    using Outfit = std::map<DataCosmeticType, std::shared_ptr<const DataCosmetic>>;

    bool initOnStart = false;
    bool hasInitialize = false;
    std::optional<render::MaterialPropertyBlock> materialPropertyBlock;
    bool ghostState = false;
    engine::Ref<BaseCharacterEquipment> currentBody;
    // Emote dance id per slot; -1 is an empty slot.
    std::array<int32_t, kEmoteSlots> emotesEquipped{1, 2, 3, 4};
    // The last outfit read back from a humanoid body; none before the first.
    std::optional<Outfit> equippedItems;

    BaseCharacterEquipment* CurrentBody() const { return currentBody.Get(); }
    // Any while there is no body.
    DataCosmeticGender CurrentType() const;
    BodyAnimator* GetAnimator() const;
    // What the body wears, a new map per call; empty without a body or for the monster body.
    Outfit GetCosmeticEquipped() const;
    const std::array<int32_t, kEmoteSlots>& GetEmotesEquipped() const { return emotesEquipped; }
    // The index clamped to 0..3.
    int32_t GetEmoteDanceIdAtIndex(int emoteDanceIndex) const;
    engine::Transform* GetFishingRodHolder() const;

    void Init();
    void SetGendre(DataCosmeticGender type, bool setToDefault, bool updateEquip) {
        SetCurrentBody(type, setToDefault, updateEquip);
    }
    // Nothing when the body is already that type. Any builds the male body. A missing template
    // logs "Player body object not found: {0}" and keeps the old body.
    void SetCurrentBody(DataCosmeticGender type, bool setToDefault, bool updateEquip);
    void SetGendreWithOutfit(DataCosmeticGender type, const Outfit& items);
    void SetGendreWithOutfit(DataCosmeticGender type, const EquipmentDictionary& items);
    void SetItemsToCurrentBody(const Outfit& items);
    void EquipCosmeticItemToCurrentBody(std::shared_ptr<const DataCosmetic> dataCosmetic);
    void StorageEquippedItems();
    void OnBodyTypeUpdated(DataCosmeticGender type);
    void ResetCurrentBodyToDefault();
    void ForceResetSortingOrder();

    // A null dance empties the slot; otherwise the slot takes the dance once its clip is in.
    void SetEmoteDance(const DataEmoteDance* emoteDance, int emoteIndex);
    // Plays the slot holding the id, or puts the dance into a random slot first; unknown ids do
    // nothing.
    void TriggerEmote(int32_t id);
    // The slot played last; -1 before any.
    int LastPlayedSlot() const { return lastPlayedSlot_; }

    void SetGhostState(bool ghostState);
    bool IsGhost() const { return ghostState; }
    void SetOutlineState(bool state);
    void SetOutlineWidth(float widthValue);
    void TriggerExpression(ExpressionState mouthExpression, ExpressionState eyeExpression, bool setBlinkingState);
    void TriggerEyeExpression(ExpressionState eyeExpression, ExpressionState onFinishExpressionState,
                              bool setBlinkingState);
    void TriggerMouthExpression(ExpressionState mouthExpression, ExpressionState onFinishExpressionState);
    void SetPlayerLocomotionByMode(GameMode mode);
    void OnRoundStarted(GameMode mode, const DataMap* dataMap);
    void ToggleFishingRod(bool status);
    // The release gesture: a released fish under a humanoid body, input blocked for 1.33 s.
    void TriggerFishRelease(int fishId, float fishWeight);

protected:
    void OnCreate() override {
        if (initOnStart) Init();
    }

private:
    void WriteExtrusion(float width);
    int lastPlayedSlot_ = -1;
};
