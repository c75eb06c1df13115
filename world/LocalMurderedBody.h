#pragma once
// The body a murdered player leaves on the map until the next meeting: the corpse in the
// victim's look and a ghost copy of it. Using it reports the body.
#include <cstdint>
#include <vector>

#include "characters/CharacterBody.h"
#include "core/data/DataCosmeticGender.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "world/InteractableObject.h"

namespace engine {
class GameObject;
}
struct GameStateUpdatedEvent;
struct GameRoundEndedEvent;
struct GamePlayerMurderedEvent;

class MeshHighlighter;
class SortableRenderer;

class LocalMurderedBody : public InteractableObject {
public:
    static constexpr const char* kCorpseName = "Corpse";
    static constexpr const char* kGhostName = "Ghost";

    LocalMurderedBody() { type = InteractableType::BodyReport; }

    static constexpr float kGhostRiseDelay = 0.15f, kGhostRiseTime = 1.0f, kGhostScale = 1.3f;
    static constexpr float kDissolveDelay = 0.5f, kDissolveTime = 3.88f, kDissolveFrom = 1, kDissolveTo = -4;
    static constexpr float kKillAnimationTime = 4.38f;
    static constexpr float kSortFreezeTime = 0.1f;
    static constexpr const char* kDeathEffect = "Prefabs/VFX/DeathVFX";

    // Euler angles (degrees) the corpse lies at.
    engine::Vector3 targetRotation;
    uint8_t playerId = 0;
    // Handed to the corpse's highlighter.
    engine::Color hihglightColor{1.0f, 0.45f, 0.4f};
    engine::Color outlineColor{0.95f, 0.15f, 0.12f};
    // False in hide and seek.
    bool canHighlight = true;

    // Keeps the victim's look for Init.
    void SetBodyData(DataCosmeticGender gender, engine::Color color, const CharacterBody::Outfit& outfit);
    // Builds (or rebuilds) the corpse and the ghost copy from the kept look.
    void Init();

    DataCosmeticGender Gender() const { return gender_; }
    engine::Color Color() const { return color_; }
    const CharacterBody::Outfit& Outfit() const { return outfit_; }
    bool IsInitialized() const { return initialized_; }
    CharacterBody* Corpse() const { return corpse_.Get(); }
    CharacterBody* Ghost() const { return ghost_.Get(); }
    MeshHighlighter* GetHighlighter() const { return highlighter_.Get(); }
    // Every depth sorter under the body, collected at the end of Init.
    const std::vector<engine::Ref<SortableRenderer>>& SpriteSortables() const { return spriteSortables_; }
    bool IsActionHighlighted() const { return isActionHighlighted_; }

    // The distance fade toward the local player's vision edge; 1 in the cameras room.
    float Alpha() const { return alpha_; }
    bool IsKillAnimationRunning() const { return animating_; }
    // 1 - (d - 1.325 r) / r clamped, with r a third of the vision radius.
    static float FadeFor(float distance, float visionRadius);

    bool ContainsActor(const InteractableActor& actor) const override;
    void OnTriggerAction(InteractableActor& actor) override;
    void OnActionHihglight(InteractableActor& actor, bool active) override;
    void OnRangeHihglight(InteractableActor& actor, bool active) override {
        (void)actor;
        (void)active;
    }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    CharacterBody* BuildBody(const char* name, bool ghost);
    // The body leaves at a report or emergency meeting and at the round's end.
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnRoundEnded(const GameRoundEndedEvent& e);
    void Remove();
    void OnAnyMurder(const GamePlayerMurderedEvent& e);
    void DoKillAnim();
    void StepKillAnimation(float dt);
    void AlphaFade();
    void TakeHighlighter();
    bool listening_ = false;
    bool animating_ = false;
    float animationTime_ = 0;
    float alpha_ = 1;
    DataCosmeticGender gender_ = DataCosmeticGender::Male;
    engine::Color color_ = engine::Color::White();
    CharacterBody::Outfit outfit_;
    bool initialized_ = false;
    engine::Ref<CharacterBody> corpse_;
    engine::Ref<CharacterBody> ghost_;
    engine::Ref<MeshHighlighter> highlighter_;
    std::vector<engine::Ref<SortableRenderer>> spriteSortables_;
    bool sortFrozen_ = false;
    bool isActionHighlighted_ = false;
};
