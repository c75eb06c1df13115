#pragma once
// A built body (the root of a body template): its type, animator and face, and the dressing
// operations the humanoid body fills in; the base answers with nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/ExpressionState.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DefaultCosmetics.h"
#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"
#include "core/data/DataMap.h"
#include "match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Bounds.h"

namespace engine {
class Transform;
}
namespace render {
class Renderer;
}
class BodyAnimator;
class ExpressionStateMachine;

class BaseCharacterEquipment : public engine::Component {
public:
    using Cosmetic = std::shared_ptr<const DataCosmetic>;
    using EquippedItems = std::map<DataCosmeticType, Cosmetic>;
    using LockStates = std::map<DataCosmeticType, bool>;

    static constexpr const char* NO_COSMETIC = "None";
    static constexpr int32_t DEFAULT_SKIN_ID = DefaultCosmetics::kSkin;
    static constexpr int32_t DEFAULT_FEMALE_HAIR_ID = DefaultCosmetics::kFemaleHair;
    static constexpr int32_t DEFAULT_MALE_HAIR_ID = DefaultCosmetics::kMaleHair;
    static constexpr int32_t DEFAULT_HAT_ID = DefaultCosmetics::kHat;
    static constexpr int32_t DEFAULT_TORSO_ID = DefaultCosmetics::kTorso;
    static constexpr int32_t DEFAULT_PANTS_ID = DefaultCosmetics::kPants;
    static constexpr int32_t DEFAULT_SHOES_ID = DefaultCosmetics::kShoes;
    static constexpr int32_t DEFAULT_BACK_ID = DefaultCosmetics::kBack;
    static constexpr int32_t DEFAULT_FACE_ID = DefaultCosmetics::kFace;
    static constexpr int32_t DEFAULT_MOUTH_ID = DefaultCosmetics::kMouth;
    static constexpr int32_t DEFAULT_EYES_ID = DefaultCosmetics::kEyes;
    static constexpr int32_t DEFAULT_LIPS_ID = DefaultCosmetics::kLips;
    static constexpr int32_t DEFAULT_EYEBROW_ID = DefaultCosmetics::kEyebrow;

    // The default cosmetic id of a slot; -1 for a slot without one.
    static int32_t GetDefaultCosmetic(DataCosmeticType type, DataCosmeticGender gender);

    // Any until set: the humanoid templates set Male or Female, the monster body Monster.
    DataCosmeticGender type = DataCosmeticGender::Any;
    engine::Ref<BodyAnimator> animator;
    engine::Ref<ExpressionStateMachine> expressionStateMachine;

    virtual bool AvoidGhostState() const { return false; }
    virtual DataCosmeticGender GetCharacterType() const { return type; }
    virtual std::vector<render::Renderer*> GetRenderers() const { return {}; }
    // The union of the world bounds of GetRenderers(), its centre relative to the body's
    // position; all zero without renderers.
    virtual render::Bounds GetBounds() const;
    // What is worn, slot by slot; none for a body without slots.
    virtual std::optional<EquippedItems> GetEquippedItems() const { return std::nullopt; }
    virtual std::optional<LockStates> GetTypesLockState() const { return std::nullopt; }
    virtual engine::Transform* GetLeftHandHolder() { return &GetTransform(); }
    virtual engine::Transform* GetRightHandHolder() { return &GetTransform(); }
    // Takes the animator and the face of its object and installs the animator override.
    virtual void Init();
    virtual void OverrideAnimatorController() {}
    virtual void SetToDefault() {}
    virtual void EquippedItemsByType(const EquippedItems&) {}
    virtual void EquipItem(const Cosmetic&, bool /*checkSafetyEquipmment*/, bool /*isExtra*/, bool /*lockItem*/) {}
    virtual void ForceResetSortingOrder() {}
    virtual void OnRoundStart(GameMode, const DataMap*) {}
    virtual void OnTriggerVentAnimation() {}
    virtual bool TrySetEmote(const std::string& /*key*/, const std::string& /*internalName*/) { return false; }
    virtual void TriggerEmote(int /*emoteKey*/) {}
    virtual void TriggerEyeExpressionAnimation(ExpressionState, ExpressionState, bool) {}
    virtual void TriggerMouthExpressionAnimation(ExpressionState, ExpressionState) {}
    virtual void TriggerExpressionAnimation(ExpressionState, ExpressionState, bool) {}
    virtual bool TrySetPlayerIdle(GameMode) { return false; }
    virtual bool TrySetPlayerRun(GameMode) { return false; }
    virtual engine::Transform* GetFishingRodHolder() { return nullptr; }
    virtual void ToggleFishingRod(bool) {}

    BodyAnimator* GetAnimator() const { return animator.Get(); }
    ExpressionStateMachine* GetExpressionStateMachine() const { return expressionStateMachine.Get(); }
};
