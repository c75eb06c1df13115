/*
 * Lets a material react to how near the local player is. The property block is filled once at the
 * start and then reused: each update measures the distance, and UpdateValue decides whether it is
 * time to write it.
 */
#include "match/animation/MaterialValueDistance.h"

#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void MaterialValueDistance::OnStart() {
    mRenderer = engine::Ref<render::Renderer>(GetComponent<render::Renderer>());
    mPropertyBlock = std::make_unique<render::MaterialPropertyBlock>();
    if (!mRenderer) return;
    // Read before writing, so that properties already set in the renderer's block are kept when it
    // is set again.
    mRenderer->GetPropertyBlock(*mPropertyBlock);
    // The starting 13 lies just outside the range of 12, so the material begins as if the player
    // were out of reach.
    mPropertyBlock->SetFloat(shaderNameValue, kInitialValue);
    mRenderer->SetPropertyBlock(*mPropertyBlock);
}

std::optional<engine::Vector3> MaterialValueDistance::LocalPlayerPosition() const {
    if (!GameRunner::Exists()) return std::nullopt;
    GameRunner* runner = GameRunner::Current();
    GamePlayer* player = runner ? runner->LocalPlayer() : nullptr;
    if (!player) return std::nullopt;
    return player->Position();
}

void MaterialValueDistance::OnUpdate() {
    std::optional<engine::Vector3> player = LocalPlayerPosition();
    if (!player) return;
    float distance = engine::Vector3::Distance(GetTransform().Position(), *player);
    // Out of range nothing is written and the countdown stands still, so the material keeps the
    // last distance it was given.
    if (distance < kRange) UpdateValue(distance);
}

void MaterialValueDistance::UpdateValue(float distance) {
    if (!mRenderer || !mPropertyBlock) return;
    // With frames of 0.03 s the countdown runs 0.07, 0.04, 0.01, -0.02, and the fourth frame
    // writes.
    updateRate -= engine::Time::Current().DeltaTime();
    if (updateRate >= 0) return;
    mPropertyBlock->SetFloat(shaderNameValue, distance);
    mRenderer->SetPropertyBlock(*mPropertyBlock);
    updateRate = kInterval;
}
