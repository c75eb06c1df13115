/*
 * Moves a panel along world x, by pointer or by a slow drift, and manages its outline, particles
 * and moving sound. MovePanel and Drift share one rule: they compute a target, and apply it only
 * if it lies strictly between the bounds. The flags isVisible, isDragging and canDrag decide which
 * of them acts. Init has to run first, since it records the starting place and hands the images
 * their material. The derived machine and umbrella reuse this movement and change the look and
 * sounds.
 */
#include "minigames/pieces/HUDSolarPanel.h"

#include <cmath>

#include "core/HapticsService.h"
#include "core/CompositeFormat.h"
#include "core/TransformExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr float kNotFillingThickness = 2.25f;
}

void HUDSolarPanel::Init() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    engine::Transform* found = TransformExtensions::FindRecursive(&GetTransform(), "SunParticles");
    particles = engine::Ref<engine::GameObject>(found ? &found->GetGameObject() : nullptr);
    if (auto* rt = rectTransform.Get()) initialAnchoredPosition = rt->AnchoredPosition();
    // One copy for this panel, shared by its images, so border changes here do not reach the
    // reference material. Without a reference a new material is made and named below.
    outlineMaterial =
        outlineMaterial ? std::make_shared<render::Material>(*outlineMaterial) : std::make_shared<render::Material>();
    if (outlineMaterial->Name().empty()) outlineMaterial->SetName(UIOutline::kMaterial);
    outlineMaterial->DisableKeyword(UIOutline::kOff);
    outlineMaterial->EnableKeyword(UIOutline::kOn);
    for (auto& ref : images)
        if (auto* image = ref.Get()) image->SetMaterial(outlineMaterial);
}

void HUDSolarPanel::OnPointerDown(ui::PointerEventData&) {
    TaskSound::Play(GRAB_SFX);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDSolarPanel::OnBeginDrag(ui::PointerEventData&) {
    // Set even when canDrag is false; it holds back the drift until the drag ends.
    isDragging = true;
    StopMovingSound();
}

void HUDSolarPanel::OnDrag(ui::PointerEventData& e) {
    if (canDrag) MovePanel(e.position);
}

void HUDSolarPanel::OnEndDrag(ui::PointerEventData&) { isDragging = false; }

engine::Vector2 HUDSolarPanel::GetMovementBounds() const {
    const auto* lo = minPosition.Get();
    const auto* hi = maxPosition.Get();
    // The result's x is the lower bound and its y the upper one, both world x. A missing marker
    // counts as 0.
    return {lo ? lo->Position().x : 0.0f, hi ? hi->Position().x : 0.0f};
}

void HUDSolarPanel::MovePanel(engine::Vector2 p) {
    const engine::Vector3 now = GetTransform().Position();
    targetPosition = {p.x, now.y, now.z};
    const engine::Vector2 bounds = GetMovementBounds();
    // A target outside is refused, not clamped: with bounds 100 and 500, a pointer jumping from
    // 450 to 520 leaves the panel at 450. targetPosition still keeps the refused value.
    if (targetPosition.x > bounds.x && targetPosition.x < bounds.y && targetPosition.x != now.x)
        GetTransform().SetPosition(targetPosition);
}

void HUDSolarPanel::OnUpdate() { Drift(); }

void HUDSolarPanel::Drift() {
    if (!isVisible || isDragging || !canDrag) return;
    const engine::Vector3 now = GetTransform().Position();
    const float dt = GetEngine().GetTime().DeltaTime();
    // Scaled by frame time, so speed does not depend on frame rate: at 0.5 units per second a 0.02
    // s frame moves 0.01.
    targetPosition = {now.x - dt * returnSpeed, now.y, now.z};
    const engine::Vector2 bounds = GetMovementBounds();
    if (targetPosition.x < bounds.y && targetPosition.x > bounds.x && targetPosition.x != now.x) {
        GetTransform().SetPosition(targetPosition);
        // Without the IsPlaying check a further loop would start on each drifting frame.
        if (!TaskSound::IsPlaying(movingAudioSource) && !MOVING_SFX.empty())
            movingAudioSource = TaskSound::PlayLooping(MOVING_SFX);
    } else {
        StopMovingSound();
    }
}

void HUDSolarPanel::StopMovingSound() {
    auto kept = movingAudioSource;  // the field stays assigned
    TaskSound::Stop(kept);
}

void HUDSolarPanel::SetCanDrag(bool value) {
    canDrag = value;
    // Stops the sound for either value; when dragging is allowed again, Drift restarts it on the
    // next update that moves the panel.
    StopMovingSound();
}

void HUDSolarPanel::ResetPanel() {
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(initialAnchoredPosition);
    targetPosition = {};
    isDragging = false;
    // Virtual, so a derived panel resets to its own idle look. canDrag and isVisible are left as
    // they were.
    SetVFX(false);
}

void HUDSolarPanel::ApplyBorder(float thickness, bool breathing, engine::Color color) {
    for (auto& ref : images) {
        ui::Image* image = ref.Get();
        if (!image || !image->Material()) continue;
        render::Material& m = *image->Material();
        m.SetFloat(UIOutline::kThickness, thickness);
        // The opposite keyword goes off before the wanted one goes on, so the two outline modes
        // are not left enabled together.
        m.DisableKeyword(breathing ? UIOutline::kOff : UIOutline::kOn);
        m.EnableKeyword(breathing ? UIOutline::kOn : UIOutline::kOff);
        m.SetColor(UIOutline::kColor, color);
    }
}

void HUDSolarPanel::SetVFX(bool filling) {
    // A panel without images leaves its particles untouched as well.
    if (images.empty()) return;
    if (auto* p = particles.Get()) p->SetActive(filling);
    // Each colour is applied in the state opposite to its name.
    if (filling)
        ApplyBorder(0, true, notfillingColor);
    else
        ApplyBorder(kNotFillingThickness, false, fillingColor);
}

void HUDSolarPanel::TryKillMovingSFX() { TaskSound::Stop(movingAudioSource); }

void HUDMineralSynthMachine::DisableParticles() {
    if (auto* p = particles.Get()) p->SetActive(false);
}

void HUDMineralSynthMachine::MoveMidPart(engine::Vector2 to, float duration) {
    ui::RectTransform* mid = midPartRectTransform.Get();
    if (!mid) return;
    // Ends an earlier slide first, so an opening and a closing tween do not both move the part.
    tween::Kill(mid);
    ui::AnchorPosTo(mid, to, duration)->SetEase(tween::Ease::OutSine);
}

void HUDMineralSynthMachine::OpenMidPart(float timeToOpen) { MoveMidPart({0, 0}, timeToOpen); }
// Height 35 is the closed position and 0 the open one; ResetPanel uses the same 35 to start
// closed.
void HUDMineralSynthMachine::CloseMidPart(float timeToClose) { MoveMidPart({0, 35}, timeToClose); }

void HUDMineralSynthMachine::ResetPanel() {
    HUDSolarPanel::ResetPanel();
    if (auto* mid = midPartRectTransform.Get()) mid->SetAnchoredPosition({0, 35});
}

void HUDMineralSynthMachine::SetVFX(bool filling) {
    if (images.empty()) return;
    if (auto* p = particles.Get()) p->SetActive(filling);
    // The rock machine breathes when it does not fill.
    if (filling)
        ApplyBorder(0, false, notfillingColor);
    else
        ApplyBorder(2.25f, true, fillingColor);
}

void HUDMineralSynthMachine::OnUpdate() {
    if (!isVisible) return;
    if (isDragging) {
        const float x = GetTransform().Position().x;
        const float moved = x - lastPosition;
        lastPosition = x;
        // Less than one unit since the last dragged frame counts as standing still: 300 to 300.4
        // silences the loop, 300 to 303 starts it.
        if (std::fabs(moved) < 1)
            StopMovingSound();
        else if (!TaskSound::IsPlaying(movingAudioSource))
            movingAudioSource = TaskSound::PlayLooping(MOVING_SFX);
    }
    // Returns at once while dragging, so the drift's sound handling does not undo the choice made
    // above.
    Drift();
}

void HUDDraculaUmbrella::OnPointerDown(ui::PointerEventData&) {
    if (GRAB_SFX.empty()) return;
    // The upper bound is one past the last variant: a count of 3 gives Range(1, 4), hence variants
    // 1 to 3. The number is then formatted into GRAB_SFX.
    const int variant = GetEngine().GetRandom().Range(1, grabSFXCount + 1);
    TaskSound::Play(StringFormat(GRAB_SFX, variant));
}
