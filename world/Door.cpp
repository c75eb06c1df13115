/*
 * Animates a door part by writing shader values into its own property block and applying that
 * block to the renderer. A state change goes through OnTriggerDoorState to OpenDoor or CloseDoor,
 * where a variant calls TweenProperty. One tween is shared by all properties, so a new motion
 * replaces the running one.
 */
#include "world/Door.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

Door::~Door() {
    if (tween_) tween_->Kill(false);
}

void Door::OnCreate() {
    // Starts from the renderer's present values, so applying the block later keeps them.
    if (auto* renderer = GetGameObject().GetComponent<render::Renderer>()) renderer->GetPropertyBlock(block_);
}

void Door::OnDestroy() {
    if (tween_) tween_->Kill(false);
    tween_.reset();
}

bool Door::IsMoving() const { return tween_ && tween_->IsActive(); }

void Door::OnTriggerDoorState(GameDoorState state, bool) {
    doorState = state;
    if (state == GameDoorState::Open)
        OpenDoor();
    else
        CloseDoor();
}

void Door::OpenDoor() {
    // An opening door drops both highlights; variants call this base version before moving.
    OnTriggerBorderHighlight(false);
    OnTriggerFillHighlight(false);
}

void Door::OnTriggerBorderHighlight(bool on) {
    if (on)
        BorderHandler(borderThickness, 1);
    else
        BorderHandler(0, 0);
}

void Door::OnTriggerFillHighlight(bool on) { FillHandler(on ? highlightValue : 0); }

void Door::BorderHandler(float thicknessValue, float intensityValue) {
    WriteFloat("_BorderThickness", thicknessValue);
    WriteFloat("_BorderIntensity", intensityValue);
}

void Door::FillHandler(float value) { WriteFloat("_HighlightValue", value); }

void Door::WriteFloat(const char* property, float value) {
    // Stored even without a renderer, since the tween reads its current value from the block.
    block_.SetFloat(property, value);
    if (auto* renderer = GetGameObject().GetComponent<render::Renderer>()) renderer->SetPropertyBlock(block_);
}

void Door::TweenProperty(const char* property, float to) {
    // The value stays where the old tween left it, so a door reversed at 0.4 moves on from 0.4 and
    // still takes the full doorMotionTime.
    if (tween_) tween_->Kill(false);
    // Copied because the callbacks outlive this call and the caller's pointer might not.
    const std::string name = property;
    engine::Ref<Door> self(this);
    tween_ = tween::To<float>([self, name] { return self ? self->block_.GetFloat(name) : 0.0f; },
                              [self, name](float v) {
                                  if (self) self->WriteFloat(name.c_str(), v);
                              },
                              to, doorMotionTime);
    tween_->SetEase(doorMotionEase);
}
