/*
 * Turns foot contacts reported by animation hooks into step sounds and ground effects.
 * AddAnimationComponent subscribes to a hook, and each contact then runs OnFootTouchGround, which
 * places the effect and decides whether this step is heard. PlaySound finds the terrain, takes the
 * clip pattern for the current body type and plays one numbered variant. OnCreate loads the
 * terrain and the sound sets beforehand; a body type without a set uses the default clip.
 */
#include "world/LocalPlayerFootsteps.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/assets/AssetManager.h"
#include "core/assets/TextAsset.h"
#include "core/audio/AudioManager.h"
#include "core/audio/emitters/LocalAudioAtPositionEvent.h"
#include "core/pools/EffectManager.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "world/LocalPlayerAnimationHook.h"
#include "world/TerrainDataObject.h"

namespace {

// {"footstepsSounds": [{"terrainType": 1, "footStepSound": "Sounds/FS/FS_Metal{0:D2}"}]}
std::shared_ptr<const FootstepsSFXData> LoadSet(const char* path) {
    auto* assets = AssetManager::Instance();
    auto text = assets ? assets->GetAsset<TextAsset>(path) : nullptr;
    if (!text) return nullptr;
    // Parsing without exceptions yields a discarded value on bad text, which fails the object test
    // below and gives nullptr. A single malformed entry is merely skipped, and the rest of the set
    // still loads.
    auto j = nlohmann::json::parse(text->text, nullptr, false);
    if (!j.is_object() || !j.contains("footstepsSounds") || !j["footstepsSounds"].is_array()) return nullptr;
    auto data = std::make_shared<FootstepsSFXData>();
    for (const auto& p : j["footstepsSounds"]) {
        if (!p.is_object()) continue;
        const auto type = p.find("terrainType");
        const auto sound = p.find("footStepSound");
        if (type == p.end() || !type->is_number_integer() || sound == p.end() || !sound->is_string()) continue;
        const int t = type->get<int>();
        // The number is checked before the cast, so no value outside the enum's range gets in;
        // InvalidTerrain itself is accepted.
        if (t < 0 || t > static_cast<int>(TerrainTypes::InvalidTerrain)) continue;
        data->footstepsSounds.push_back({static_cast<TerrainTypes>(t), sound->get<std::string>()});
    }
    return data;
}

}  // namespace

void LocalPlayerFootsteps::OnCreate() {
    TerrainDataObject::Load();
    LoadFootstepsSFXData();
}

void LocalPlayerFootsteps::LoadFootstepsSFXData() {
    footstepsSFXDatas[BodyTypes::Humanoid] = LoadSet(HUMANOID_SFX);
    footstepsSFXDatas[BodyTypes::Alien] = LoadSet(ALIEN_SFX);
}

void LocalPlayerFootsteps::AddAnimationComponent(LocalPlayerAnimationHook* hook) {
    // Subscribing twice to one hook would play and count each step twice.
    if (!hook || hook->onFootTouchGround.IsSubscribed(this)) return;
    hook->onFootTouchGround.Subscribe(this, [this] { OnFootTouchGround(); });
    // Hooks destroyed in the meantime are cleared out here, so the list does not grow as
    // characters are swapped.
    std::erase_if(animations_, [](const auto& h) { return !h; });
    animations_.emplace_back(hook);
}

void LocalPlayerFootsteps::ClearAnimationComponent(LocalPlayerAnimationHook* hook) {
    if (!hook) return;
    hook->onFootTouchGround.Unsubscribe(static_cast<const void*>(this));
    std::erase_if(animations_, [&](const auto& h) { return !h || h.Get() == hook; });
}

void LocalPlayerFootsteps::ClearAnimationComponents() {
    for (auto& h : animations_)
        if (auto* hook = h.Get()) hook->onFootTouchGround.Unsubscribe(static_cast<const void*>(this));
    animations_.clear();
}

// The subscribed callbacks capture this, so a hook that outlives the component would otherwise
// call into a destroyed object.
void LocalPlayerFootsteps::OnDestroy() { ClearAnimationComponents(); }

std::string LocalPlayerFootsteps::GetFootstepClip(TerrainTypes terrain) {
    auto it = footstepsSFXDatas.find(currentBodyType);
    const FootstepsSFXData* set = it == footstepsSFXDatas.end() ? nullptr : it->second.get();
    currentFootstepClip = set ? set->GetFootstepClip(terrain) : std::string(kDefaultStepClip);
    return currentFootstepClip;
}

// Wraps the public raw pointer in a checked reference, renewed only when the pointer changes. Once
// the transform is destroyed, the unchanged pointer still leads to the old reference, which gives
// nullptr instead of a dangling address.
engine::Transform* LocalPlayerFootsteps::Moving() const {
    if (playerTransform != trackedRaw_) {
        auto* self = const_cast<LocalPlayerFootsteps*>(this);
        self->trackedRaw_ = playerTransform;
        self->tracked_ = playerTransform;
    }
    return tracked_.Get();
}

void LocalPlayerFootsteps::OnFootTouchGround() {
    ++stepsHeard_;
    lastStepBodyType_ = currentBodyType;
    if (currentBodyType != BodyTypes::Alien) PlaceEffect();
    // The local player's own steps and those of an Alien body sound in every mode and state.
    if (isLocalPlayer || currentBodyType == BodyTypes::Alien) {
        PlaySound();
        return;
    }
    const GameRunner* runner = GameRunner::Current();
    engine::Transform* moving = Moving();
    const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    // Anyone else's steps are heard only in a running hide and seek game, and only when the local
    // player is a turncloak. These steps also raise an event with their position.
    if (!runner || runner->CurrentState() != GameState::InGame || runner->Mode() != GameMode::HideAndSeek || !moving ||
        !local || !local->IsTurncloak())
        return;
    PlaySound();
    LocalAudioAtPositionEvent e;
    e.playerId = playerId;
    e.type = IndicatorAudioType::Footstep;
    e.position = moving->Position();
    RaiseEvent(e);
}

void LocalPlayerFootsteps::PlaySound() {
    const engine::Vector3 at = GetTransform().Position();
    terrainType = TerrainDataObject::GetTerrainType(at);
    const std::string format = GetFootstepClip(terrainType);
    if (format.empty()) return;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    const int n = GetEngine().GetRandom().Range(1, kStepClipCount + 1);
    // The pattern takes the variant number: "Sounds/FS/FS_Metal{0:D2}" with 3 gives
    // "Sounds/FS/FS_Metal03".
    const std::string clip = StringFormat(format, n);
    // Alien steps use fixed distances of 30 and 0 where the others take the audio manager's global
    // maximum and minimum.
    if (currentBodyType == BodyTypes::Alien)
        audio->PlayAtPosition(clip, at, AudioType::Effect, 0.5f, 30.0f, 0.0f);
    else
        audio->PlayAtPosition(clip, at, AudioType::Effect, 0.72f, audio->GetGlobalMaxDroppoffDistance(),
                              audio->GetGlobalMinDroppoffDistance());
}

void LocalPlayerFootsteps::PlaceEffect() {
    engine::Transform* moving = Moving();
    if (!moving) return;
    const engine::Vector3 now = moving->Position();
    engine::Vector3 d = now - playerLastPosition;
    // The direction ends up with length 1, or 0 for a move under 0.00001. The return below
    // therefore catches a standstill, and leaves the last position and the foot unchanged.
    d = d.Magnitude() < 0.00001f ? engine::Vector3{} : d.Normalized();
    if (d.SqrMagnitude() < 0.0225f) return;
    // The z offset alternates between -0.45 and -0.25, so successive prints fall on two lines.
    const engine::Vector3 offset{0.45f * d.x, 0, isEvenStep ? -0.45f : -0.25f};
    if (auto* effects = EffectManager::Instance())
        if (engine::GameObject* fx =
                effects->CreateAtPosition(kFootstepEffect, GetTransform().Position() + offset, 1.5f)) {
            // Converts the heading from radians to degrees: moving along +x gives a yaw of -90,
            // along -z 0 and along +z -180.
            const float yaw = std::atan2(-d.z, d.x) * 57.29578f - 90.0f;
            fx->GetTransform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        }
    // Both advance even when no effect could be created, so the next direction is measured from
    // this step.
    playerLastPosition = now;
    isEvenStep = !isEvenStep;
}
