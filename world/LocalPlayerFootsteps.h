#pragma once
// Footsteps of a walking character: at each foot contact of its walk or run clips a footprint
// effect (not for the monster) and a step sound chosen by the floor under it and its body type.
// Other players' steps are silent for the local player, except for a hide-and-seek Turncloak.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/emitters/FootstepsSFXData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "world/BodyTypes.h"

class LocalPlayerAnimationHook;

class LocalPlayerFootsteps : public engine::Component {
public:
    static constexpr const char* HUMANOID_SFX = "TerrainData/FootStepsSFX/HumanoidFootstepsData";
    static constexpr const char* ALIEN_SFX = "TerrainData/FootStepsSFX/AlienFootstepsData";
    static constexpr const char* kFootstepEffect = "Prefabs/VFX/PlayerFootstep";
    static constexpr const char* kDefaultStepClip = FootstepsSFXData::DEFAULT_FOOTSTEP_CLIP;
    static constexpr int kStepClipCount = 12;

    TerrainTypes terrainType = TerrainTypes::Grass;
    BodyTypes currentBodyType = BodyTypes::Humanoid;
    std::map<BodyTypes, std::shared_ptr<const FootstepsSFXData>> footstepsSFXDatas;
    std::string currentFootstepClip;
    uint8_t playerId = 0;
    bool isLocalPlayer = false;
    // The character's moving transform.
    engine::Transform* playerTransform = nullptr;
    engine::Vector3 playerLastPosition;
    bool isEvenStep = false;

    void SetCurrentBodyType(BodyTypes t) { currentBodyType = t; }
    void SetPlayerId(uint8_t id) { playerId = id; }
    void SetIsLocalPlayer(bool v) { isLocalPlayer = v; }
    void SetPlayerTransform(engine::Transform* t) { playerTransform = t; }

    // Subscribes once to the hook's foot contact.
    void AddAnimationComponent(LocalPlayerAnimationHook* hook);
    void ClearAnimationComponent(LocalPlayerAnimationHook* hook);
    void ClearAnimationComponents();
    std::string GetFootstepClip(TerrainTypes terrain);
    void OnFootTouchGround();
    void LoadFootstepsSFXData();

    int StepsHeard() const { return stepsHeard_; }
    BodyTypes LastStepBodyType() const { return lastStepBodyType_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlaceEffect();
    void PlaySound();
    engine::Transform* Moving() const;
    std::vector<engine::Ref<LocalPlayerAnimationHook>> animations_;
    engine::Transform* trackedRaw_ = nullptr;
    engine::Ref<engine::Transform> tracked_;
    int stepsHeard_ = 0;
    BodyTypes lastStepBodyType_ = BodyTypes::Humanoid;
};
