/*
 * Every late update works out one blended vision radius and hands it to both the field of view and
 * the overlay's material, so the two agree on the edge. MarkAsDirty only records a start, a target
 * and a time; ShownRadius derives the value between them on demand. A blend starts when the
 * component is first enabled and when a round starts.
 */
#include "world/LocalPlayerVision.h"

#include <algorithm>

#include "core/EventManager.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "world/FieldOfView3D.h"

namespace {
const GamePlayer* LocalPlayer() {
    const GameRunner* runner = GameRunner::Current();
    return runner ? runner->LocalPlayer() : nullptr;
}
}  // namespace

void LocalPlayerVision::OnEnable() {
    // Enabling again keeps the children already found and does not add the listener twice.
    if (activated_) return;
    activated_ = true;
    auto& t = GetTransform();
    if (auto* child = t.Find(kFogRevealerName)) fogRevealer = &child->GetGameObject();
    if (auto* child = t.Find(kFieldOfViewName)) fieldOfView = child->GetGameObject().GetComponent<FieldOfView3D>();
    if (auto* child = t.Find(kRadialOverlayName)) radialOverlay = child;
    MarkAsDirty();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &LocalPlayerVision::OnGameStarted);
        listening_ = true;
    }
}

void LocalPlayerVision::OnDestroy() {
    // A listener is removed only if OnEnable added one and the event manager still exists.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) events->RemoveListener(this, &LocalPlayerVision::OnGameStarted);
    listening_ = false;
}

void LocalPlayerVision::OnGameStarted(const GameRoundStartedEvent&) { MarkAsDirty(); }

void LocalPlayerVision::MarkAsDirty() {
    // The old target must be copied before radius is overwritten, or both ends of the blend would
    // be equal.
    lastRadius = radius;
    lastUpdatedAt = GetEngine().GetTime().GameTime();
    radius = TargetRadius();
}

float LocalPlayerVision::TargetRadius() const {
    const GamePlayer* local = LocalPlayer();
    return local ? VisionRangeFor(local) : VisionRange::kDefaultRadius;
}

float LocalPlayerVision::ShownRadius() const {
    // With a blend from 12 to 6, 0.25 s gives t = 0.5 and a radius of 9; from 0.5 s on the clamp
    // holds it at 6.
    const float t = std::clamp((GetEngine().GetTime().GameTime() - lastUpdatedAt) * kBlendSpeed, 0.0f, 1.0f);
    return engine::Mathf::Lerp(lastRadius, radius, t);
}

void LocalPlayerVision::OnLateUpdate() {
    const GamePlayer* local = LocalPlayer();
    // Without a local player dead is false, so the fog revealer is hidden and the overlay shown.
    const bool dead = local && local->isDead;
    if (auto* fog = fogRevealer.Get()) fog->SetActive(dead);
    if (auto* overlay = radialOverlay.Get()) overlay->GetGameObject().SetActive(!dead);
    const float shown = ShownRadius();
    auto* fov = fieldOfView.Get();
    if (fov) fov->viewRadius = shown;
    // The overlay draws the field of view's own mesh.
    if (auto* overlay = radialOverlay.Get(); overlay && fov)
        if (auto* filter = overlay->GetGameObject().GetComponent<render::MeshFilter>())
            filter->mesh = fov->sharedViewMesh;
    radialMaterial.SetFloat("_Radius", shown);
    render::Vector4 position;
    // The position on the field of view's material comes first, so the overlay is centred on the
    // same point; without that material the character's own position is used.
    if (auto* r = fov ? fov->render.Get() : nullptr; r && r->SharedMaterial())
        position = r->SharedMaterial()->GetVector("_PlayerPosition");
    else {
        const engine::Vector3 p = GetTransform().Position();
        position = {p.x, p.y, p.z, 0};
    }
    radialMaterial.SetVector("_PlayerPosition", position);
}
