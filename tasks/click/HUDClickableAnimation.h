/*
 * Holds the settings HUDClickableElement applies on reset, on a tap and when an element starts out
 * completed.
 */
#pragma once
// One entry of a clickable element's animation lists: only the fields of its type are read.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/haptics/HapticType.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

// PlaySound, PlayVFX and Haptic act just when animations are played; a reset skips them, so it
// makes no sound.
enum class HUDClickableAnimationType : int32_t {
    None = 0,
    ScaleUp = 1,
    ChangeColor = 2,
    ChangeSprite = 3,
    Rotate = 4,
    SetActive = 5,
    PlaySound = 6,
    SetActiveInSequence = 7,
    SetSpriteInSequence = 8,
    PlayVFX = 9,
    SetOutline = 10,
    Haptic = 11,
};

struct HUDClickableAnimation {
    HUDClickableAnimationType animationType = HUDClickableAnimationType::None;
    float initialScale = 0, scaleOnAnimation = 0;
    bool scaleUsingSize = false;
    engine::Color initialColor = engine::Color::Clear(), colorOnAnimation = engine::Color::Clear();
    std::shared_ptr<render::Sprite> initialSprite, spriteOnAnimation;
    float initialRotation = 0, rotationOnAnimation = 0;  // degrees about z
    // True makes a tap add to the z angle and the starting offset negative; with
    // rotateToRandomSide it is drawn anew when taps are assigned.
    bool rotateCW = false;
    bool rotateToRandomSide = false;
    // The state before the animation; the animated state is its opposite.
    bool initialState = false;
    engine::Ref<engine::GameObject> ObjectOnAnimation;
    std::string soundName;
    bool isRandomSound = false;
    // With isRandomSound a drawn number is appended to soundName, such as "tap2" for "tap"; counts
    // below 1 are treated as 1.
    int numberOfSounds = 0;
    bool objectsInitialState = false;
    std::vector<engine::Ref<engine::GameObject>> objectsSequence;
    std::vector<std::shared_ptr<render::Sprite>> spriteSequence;  // one per tap count, 0..required
    engine::Ref<render::ParticleSystem> vfxParticleSystem;
    bool outlineInitialState = false;
    engine::Ref<ui::Image> outlineImage;
    haptics::HapticType hapticType = haptics::HapticType::LightImpact;
};
