/*
 * Drives two looping sounds each frame from the position of one tracked player. Init looks up that
 * player, the map data and the two sources; without a live player and transform, OnUpdate keeps
 * both loops inactive. Heartbeat turns the real distance into pitch and volume, while Breath moves
 * its source to a spot that GetCustomSpacialPosition may have shifted by a whole map section.
 * Current values and SmoothDamp velocities carry over between frames.
 */
#include "world/LocalPlayerMonsterSpacialSound.h"
#include "core/MathfExtensions.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "core/data/DataMap.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "world/GameCamera.h"

namespace {

void SetActive(const engine::Ref<audio::AudioSource>& source, bool on) {
    if (auto* s = source.Get())
        if (s->GetGameObject().ActiveSelf() != on) s->GetGameObject().SetActive(on);
}

float EffectVolume() {
    auto* audio = Singleton<AudioManager>::HasInstance() ? AudioManager::Instance() : nullptr;
    return audio ? audio->GetVolumeForAudioType(AudioType::Effect) : 1.0f;
}

}  // namespace

// Can run again: player and transform are looked up anew, live loop sources are reused, and the
// old map data stays when there is no runner or map.
void LocalPlayerMonsterSpacialSound::Init() {
    alienPlayer.Reset();
    alienTransform.Reset();
    const GameRunner* runner = GameRunner::Current();
    if (runner) {
        for (const auto& [id, ref] : runner->Players()) {
            GamePlayer* player = ref.Get();
            if (!player || !player->IsTurncloak()) continue;
            alienPlayer = player;
            engine::Transform* predicted = player->MainTransform();
            alienTransform = predicted ? predicted : &player->GetTransform();
            break;
        }
    }
    GetCamTransform();
    if (runner)
        if (auto* map = runner->LocalMap()) mapData = map->Data();
    // The two loops, started once and kept.
    auto* audio = Singleton<AudioManager>::HasInstance() ? AudioManager::Instance() : nullptr;
    if (audio && !heartbeatSource && !heartbeatClip.empty())
        heartbeatSource =
            audio->PlayAndParentTo(heartbeatClip, &GetTransform(), AudioType::Effect, 1, {}, {}, true, true);
    if (audio && !breathCloseSource && !breathClip.empty())
        breathCloseSource = audio->PlayAndParentTo(breathClip, &GetTransform(), AudioType::Effect, BREATH_VOLUME_BASE,
                                                   {}, {}, true, true);
}

engine::Transform* LocalPlayerMonsterSpacialSound::GetCamTransform() {
    // The transform is kept while it lives, so another camera is picked up only once this one is
    // gone. With a runner but no local camera the result is null; the main camera serves only
    // without a runner.
    if (auto* c = cam.Get()) return c;
    const GameRunner* runner = GameRunner::Current();
    if (runner) {
        if (auto* camera = runner->LocalCamera()) cam = &camera->GetTransform();
    } else if (auto* main = render::Camera::Main()) {
        cam = &main->GetTransform();
    }
    return cam.Get();
}

// Rises fast and then flattens, from b at t = 0 to b + c at t = d; d must not be zero. With b 0, c
// 1 and d 1, t = 0.5 gives 1 - 0.125 = 0.875.
float LocalPlayerMonsterSpacialSound::CubicEaseOut(float t, float b, float c, float d) {
    const float u = t / d - 1;
    return b + c * (1 + u * u * u);
}

engine::Vector3 LocalPlayerMonsterSpacialSound::GetCustomSpacialPosition(engine::Vector3 target,
                                                                         engine::Vector3 player) const {
    if (!mapData || mapData->minimap.size() < 2) return target;
    auto nearest = [&](engine::Vector3 p) {
        size_t best = 0;
        float bestSqr = INFINITY;
        for (size_t i = 0; i < mapData->minimap.size(); ++i) {
            const auto& o = mapData->minimap[i].worldOffset;
            const float dx = p.x - o.x, dz = p.z - o.y;
            // p.y adds the same amount for every section, so x and z decide; worldOffset holds the
            // world z in its y. On a tie the earlier section wins.
            const float sqr = dx * dx + p.y * p.y + dz * dz;
            if (sqr < bestSqr) {
                bestSqr = sqr;
                best = i;
            }
        }
        return mapData->minimap[best].worldOffset;
    };
    const engine::Vector2 monster = nearest(target), listener = nearest(player);
    if (monster.x == listener.x && monster.y == listener.y) return target;
    // Keeps the monster's offset within its section: with sections at x 100 and x 0, a monster at
    // 103 is heard at 3 by a listener in the second.
    return {target.x - monster.x + listener.x, listener.x > 30 * monster.x ? -1.0f : 1.0f,
            target.z - monster.y + listener.y};
}

void LocalPlayerMonsterSpacialSound::OnUpdate() {
    if (!alienPlayer || !alienTransform) {
        SetActive(heartbeatSource, false);
        SetActive(breathCloseSource, false);
        return;
    }
    Heartbeat();
    Breath();
}

void LocalPlayerMonsterSpacialSound::Heartbeat() {
    // A locked monster silences the heartbeat and puts both values back to 1, where the smoothing
    // later resumes. The breathing has no such check.
    if (alienPlayer->isMovementLocked) {
        SetActive(heartbeatSource, false);
        currentVolume = 1;
        currentPitch = 1;
        return;
    }
    SetActive(heartbeatSource, true);
    const engine::Vector3 d = alienTransform->Position() - GetTransform().Position();
    const float s = d.x * d.x + d.y * d.y + d.z * d.z;
    if (s < maxSqrDistance) {
        const float range = maxSqrDistance - minSqrDistance;
        // Equal distances leave no ramp: the monster inside counts as close.
        const float t = range != 0 ? (s - minSqrDistance) / range : 0;
        // With limits 10 and 50, s = 30 gives t = 0.5; the eased 0.875 takes the default pitches 2
        // and 0.4 to 0.6, and the volume target is 0.5.
        targetPitch = closePitch + (farPitch - closePitch) * std::clamp(CubicEaseOut(t, 0, 1, 1), 0.0f, 1.0f);
        targetVolume = 1 - t;
    } else {
        targetPitch = farPitch;
        targetVolume = 0;
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    currentPitch = MathfExtensions::SmoothDamp(currentPitch, targetPitch, smoothVelPitch, kSmoothTime, dt);
    currentVolume = MathfExtensions::SmoothDamp(currentVolume, targetVolume, smoothVelVolume, kSmoothTime, dt);
    if (auto* source = heartbeatSource.Get()) {
        source->pitch = currentPitch;
        source->volume = currentVolume * EffectVolume();
    }
}

void LocalPlayerMonsterSpacialSound::Breath() {
    SetActive(breathCloseSource, true);
    engine::Vector3 aim = alienTransform->Position();
    engine::Transform* camera = GetCamTransform();
    aim.y = camera ? camera->Position().y : kNoCameraHeight;
    targetPosition = GetCustomSpacialPosition(aim, GetTransform().Position());
    const engine::Vector3 d = targetPosition - currentPosition;
    const float dt = GetEngine().GetTime().DeltaTime();
    // A move of more than about 7 units (50 squared), such as a change of section, is taken at
    // once instead of sweeping the sound across the map. Clearing the velocity keeps the old speed
    // out of the next smoothing.
    if (d.x * d.x + d.y * d.y + d.z * d.z > kBreathJumpSqrDistance) {
        currentPosition = targetPosition;
        smoothVelPosition = {};
    } else {
        currentPosition = {
            MathfExtensions::SmoothDamp(currentPosition.x, targetPosition.x, smoothVelPosition.x, kSmoothTime, dt),
            MathfExtensions::SmoothDamp(currentPosition.y, targetPosition.y, smoothVelPosition.y, kSmoothTime, dt),
            MathfExtensions::SmoothDamp(currentPosition.z, targetPosition.z, smoothVelPosition.z, kSmoothTime, dt)};
    }
    if (auto* source = breathCloseSource.Get()) {
        // The source is parented to this object, so its position is set again each frame to keep
        // it from being carried along with the listener.
        source->GetTransform().SetPosition(currentPosition);
        source->volume = EffectVolume() * BREATH_VOLUME_BASE;
    }
}
