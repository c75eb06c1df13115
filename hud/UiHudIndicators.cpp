/*
 * Shows a local turncloak where nearby sounds come from. State events cache whether the local
 * player is a turncloak in a running game, and both the sound handler and the per-frame update
 * depend on that flag. A sound within hearing radius takes its player's indicator, or one from the
 * pool, or a new instance, then sets its place, angle and opacity. Each state event returns the
 * indicators held per player to the pool.
 */
#include "hud/UiHudIndicators.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/audio/emitters/LocalAudioAtPositionEvent.h"
#include "hud/UiHudIndicatorAudio.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using engine::Vector3;

namespace {
// Toward the camera's ground point from the sound: the indicator's direction.
Vector3 FromSound(const render::Camera* camera, Vector3 sound) {
    const Vector3 c = camera ? camera->GetTransform().Position() : Vector3{};
    // The camera's height is replaced by 0, so only its ground point counts. Camera ground point
    // (0, 0, 0) and sound (3, 0, 4) give (-3, 0, -4), which scales to (-0.6, 0, -0.8).
    Vector3 n{c.x - sound.x, 0 - sound.y, c.z - sound.z};
    const float m = n.Magnitude();
    // A sound exactly on the ground point has no direction; the check avoids a division by zero
    // and gives the zero vector.
    return m > 0 ? n * (1.0f / m) : Vector3{};
}
}  // namespace

void UiHudIndicators::OnStart() {
    mainCamera = render::Camera::Main();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &UiHudIndicators::OnGameStateUpdated);
        events->AddListener(this, &UiHudIndicators::OnLocalAudioAtPosition);
    }
}

void UiHudIndicators::OnDestroy() {
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &UiHudIndicators::OnGameStateUpdated);
        events->RemoveListener(this, &UiHudIndicators::OnLocalAudioAtPosition);
    }
}

UiHudIndicatorAudio* UiHudIndicators::GetHudIndicator() {
    while (!poolIndicators.empty()) {
        // A pooled reference may have lost its object since it was stored, so dead entries are
        // dropped until a live one turns up.
        UiHudIndicatorAudio* spare = poolIndicators.front().Get();
        poolIndicators.pop_front();
        if (spare) return spare;
    }
    auto& e = engine::Engine::Current();
    if (!audioRect.Get() || !e.HasTemplate(kIndicator)) return nullptr;
    engine::GameObject* g = e.Instantiate(kIndicator, &audioRect->GetTransform());
    return g ? g->AddComponent<UiHudIndicatorAudio>() : nullptr;
}

void UiHudIndicators::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    for (auto& [id, ref] : playerAudioIndicators)
        if (ref.Get()) poolIndicators.push_back(ref);
    playerAudioIndicators.clear();
    const LocalPlayerView local = LocalPlayerView::Current();
    // The role is read here and not per sound, so a change of role counts from the next state
    // event.
    isTurncloakAndInGame = e.current == GameState::InGame && local && local.IsTurncloak();
}

void UiHudIndicators::OnLocalAudioAtPosition(const LocalAudioAtPositionEvent& e) {
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!isTurncloakAndInGame || !runner || runner->CurrentState() != GameState::InGame || !local ||
        local.IsMovementLocked())
        return;
    const Vector3 me = local.DrawnPosition();
    const float dist = (me - e.position).Magnitude();
    // The modifier widens or narrows hearing, but never below MIN_DISTANCE: 0 gives 17, 1 gives
    // 29, and -1 would give 5 but is raised to 12.
    const float radius = std::max(MIN_DISTANCE, DISTANCE + MIN_DISTANCE * runner->VisionTurncloakModifier());
    if (dist > radius) return;
    if (!mainCamera.Get()) mainCamera = render::Camera::Main();
    const Vector3 n = FromSound(mainCamera.Get(), e.position);
    const float a = std::atan2(n.x, -n.z);
    UiHudIndicatorAudio* indicator = nullptr;
    if (e.playerId)
        if (auto it = playerAudioIndicators.find(*e.playerId); it != playerAudioIndicators.end())
            indicator = it->second.Get();
    if (!indicator) indicator = GetHudIndicator();
    if (!indicator) return;
    const float now = engine::Engine::Current().GetTime().GameTime();
    // A player's indicator that started at most TICK_EACH seconds ago keeps its place and fade, so
    // quick footsteps don't restart it. The test must come before Init and the setters below.
    if (indicator->hasInitialize && now - indicator->startedAt <= TICK_EACH) return;
    const auto& in = input::Input::Current();
    const int w = in.ScreenWidth(), h = in.ScreenHeight();
    indicator->Init();
    indicator->SetTargetPosition(e.position);
    indicator->SetAudioType(e.type);
    // Opacity falls linearly with distance: with radius 29, a sound at 14.5 starts at 0.5 and one
    // at the edge at 0.
    indicator->SetInitialOpacity(1.0f - dist / radius);
    indicator->SetTimer();
    // n points from the sound to the camera, so subtracting it moves the indicator toward the
    // sound. On a 1920 by 1080 screen, n = (-0.6, 0, -0.8) gives about (1098, 644) from the centre
    // (960, 540).
    if (ui::RectTransform* rt = indicator->Rect())
        // A screen point: the overlay canvas's world units are pixels whatever its scale.
        rt->GetTransform().SetPosition({static_cast<float>(w / 2) - n.x * w * SCREEN_RADIUS,
                                        static_cast<float>(h / 2) - n.z * h * SCREEN_RADIUS, 0});
    indicator->GetTransform().SetLocalEulerAngles({0, 0, a * 57.29578f});
    indicator->Step();
    if (e.playerId && !playerAudioIndicators.count(*e.playerId)) playerAudioIndicators[*e.playerId] = indicator;
}

void UiHudIndicators::OnUpdate() {
    // Only the angle follows the camera each frame; the screen position stays where the last
    // accepted sound put it.
    if (!isTurncloakAndInGame) return;
    for (auto& [id, ref] : playerAudioIndicators)
        if (UiHudIndicatorAudio* indicator = ref.Get()) {
            const Vector3 n = FromSound(mainCamera.Get(), indicator->GetTargetPosition());
            indicator->GetTransform().SetLocalEulerAngles({0, 0, std::atan2(n.x, -n.z) * 57.29578f});
        }
}
