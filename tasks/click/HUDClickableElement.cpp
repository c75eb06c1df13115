/*
 * Counts taps on one UI element and animates it towards its completed look. SetRequieredClicks
 * starts a round: it resets, decides whether taps are needed and sets the starting picture. A
 * pointer press then goes through CheckClick, which updates the count, reports to OnClick or
 * OnCompleted and plays the lists. The look has three sources: start values on reset, end values
 * when no taps are needed, and DoAnimations for the moves between them. clickCount,
 * requieredClicks and completed belong together, so code that sets one must keep the others in
 * step.
 */
#include "tasks/click/HUDClickableElement.h"

#include <algorithm>
#include <cmath>

#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

using Type = HUDClickableAnimationType;

namespace {
constexpr float kTween = 0.3f;
constexpr float kIdleWait = 1.5f;
constexpr float kAlphaHit = 0.1f;

template <class T>
void Styled(const std::shared_ptr<T>& t) {
    if (t) t->SetEase(tween::Ease::OutBack);
}
}  // namespace

float HUDClickableElement::Now() const { return GetEngine().GetTime().GameTime(); }

void HUDClickableElement::OnInit() {
    UIComponent::OnInit();
    // The element itself is refused as a match: hiding the effect would otherwise hide the
    // element.
    if (auto* vfx = TransformExtensions::FindRecursive(&GetTransform(), "SpawnVFX"); vfx && vfx != &GetTransform())
        onSpawnVFX = engine::Ref<engine::GameObject>(&vfx->GetGameObject());
    ui::Image* image = imageRender.Get();
    if (useAlphaHitThreshold && image) image->alphaHitTestMinimumThreshold = kAlphaHit;
    if (!targetTransform) targetTransform = engine::Ref<ui::RectTransform>(GetRectTransform());
    if (useOutline) {
        if (image) image->GetMaterialInstance();
        for (auto& a : animationsOnComplete)
            if (a.animationType == Type::SetOutline) {
                if (auto* outline = a.outlineImage.Get()) outline->GetMaterialInstance();
                break;
            }
    }
}

// Taps are refused after completion unless allowOverClick is set, while not interactable, and
// during the cooldown: with a clickCooldown of 0.5, a tap at 10 s blocks further ones until the
// clock reads 10.5.
bool HUDClickableElement::IsClickDisable() const {
    return (completed && !allowOverClick) || !interactable || Now() < nextClickAt;
}

// Leaves the element out of play: zero taps required and completed set, so a tap is refused until
// SetRequieredClicks gives it work, unless over-clicks are allowed.
void HUDClickableElement::ResetClickable() {
    requieredClicks = 0;
    clickCount = 0;
    interactable = true;
    completed = true;
    SetAnimationStartValues(animationsOnClick);
    SetAnimationStartValues(animationsOnComplete);
    if (auto* vfx = onSpawnVFX.Get()) vfx->SetActive(false);
}

void HUDClickableElement::SetRequieredClicks(int value) {
    // Comes first because it zeroes clickCount, which the test for completed below relies on, and
    // overwrites requieredClicks.
    ResetClickable();
    // Ends a cooldown left from the previous round.
    nextClickAt = Now();
    requieredClicks = value;
    completed = clickCount >= value;
    // Undoes the hiding of an earlier round with zero taps, before the new value is judged.
    GetGameObject().SetActive(true);
    if (value > 0)
        if (auto* vfx = onSpawnVFX.Get()) vfx->SetActive(true);
    if (completed) {
        SetAnimationEndValues(animationsOnComplete);
        if (value == 0 && hideOnZeroClickRequired) GetGameObject().SetActive(false);
    } else {
        for (auto& a : animationsOnClick) {
            if (a.animationType != Type::Rotate) continue;
            if (a.rotateToRandomSide) a.rotateCW = GetEngine().GetRandom().Value() > 0.5f;
            if (auto* image = imageRender.Get()) {
                // Starts turned away by the full travel so the taps bring it to 0: with 45
                // degrees, 3 taps and rotateCW the angle starts at -135 and goes to -90, -45 and 0
                // in DoAnimations. Just the first Rotate entry gets this.
                const float s = a.rotateCW ? -1.0f : 1.0f;
                image->GetTransform().SetLocalEulerAngles(
                    {0, 0, s * a.rotationOnAnimation * static_cast<float>(requieredClicks)});
            }
            break;
        }
        if (hasIdleAnimation) StartIdle();
    }
    if (useOutline) SetVFX(imageRender.Get(), !completed);
}

void HUDClickableElement::OnPointerDown(ui::PointerEventData&) {
    StopIdle();
    CheckClick();
}

void HUDClickableElement::OnPointerUp(ui::PointerEventData&) {
    StopIdle();
    // Restarting makes the idle wait begin again from the release.
    if (!completed && hasIdleAnimation) StartIdle();
}

void HUDClickableElement::CheckClick() {
    if (IsClickDisable()) return;
    // An over-click swings around the target: with 2 required, the third tap gives 3 and clears
    // completed, and the fourth returns to 2 and completes again.
    if (clickCount > requieredClicks)
        --clickCount;
    else
        ++clickCount;
    completed = clickCount == requieredClicks;
    nextClickAt = Now() + clickCooldown;
    if (useOutline) SetVFX(imageRender.Get(), clickCount != requieredClicks);
    // completed is already up to date here, which listeners rely on: ClickElementsGame counts
    // completed elements inside this call. The completion animations follow the callback, and the
    // click list plays on the last tap as well.
    if (completed) {
        Invoke(OnCompleted);
        DoAnimations(animationsOnComplete);
    } else {
        Invoke(OnClick);
    }
    if (auto* vfx = onSpawnVFX.Get()) vfx->SetActive(false);
    DoAnimations(animationsOnClick);
}

// Puts the list's targets back to their initial look at once, without tweens. Entries for sound,
// particles and haptics fall to default, as they have no look to restore.
void HUDClickableElement::SetAnimationStartValues(std::vector<HUDClickableAnimation>& list) {
    ui::Image* image = imageRender.Get();
    ui::RectTransform* target = targetTransform.Get();
    for (auto& a : list) switch (a.animationType) {
            case Type::ScaleUp:
                if (!target) break;
                if (a.scaleUsingSize)
                    target->SetSizeDelta({a.initialScale, a.initialScale});
                else
                    target->SetLocalScale({a.initialScale, a.initialScale, a.initialScale});
                break;
            case Type::ChangeColor:
                if (image) image->color = a.initialColor;
                break;
            case Type::ChangeSprite:
                if (image) image->sprite = a.initialSprite;
                break;
            case Type::Rotate:
                if (image) image->GetTransform().SetLocalEulerAngles({0, 0, a.initialRotation});
                break;
            case Type::SetActive:
                if (auto* o = a.ObjectOnAnimation.Get()) o->SetActive(a.initialState);
                break;
            case Type::SetActiveInSequence:
                for (auto& r : a.objectsSequence)
                    if (auto* o = r.Get()) o->SetActive(a.objectsInitialState);
                break;
            case Type::SetSpriteInSequence:
                if (image && !a.spriteSequence.empty()) image->sprite = a.spriteSequence.front();
                break;
            case Type::SetOutline:
                SetVFX(a.outlineImage.Get(), a.outlineInitialState);
                break;
            default:
                break;
        }
}

// Jumps straight to the finished look for an element that needs no taps, so it appears done
// without playing anything.
void HUDClickableElement::SetAnimationEndValues(std::vector<HUDClickableAnimation>& list) {
    ui::Image* image = imageRender.Get();
    ui::RectTransform* target = targetTransform.Get();
    for (auto& a : list) switch (a.animationType) {
            case Type::ScaleUp:
                if (!target) break;
                if (a.scaleUsingSize)
                    target->SetSizeDelta({a.scaleOnAnimation, a.scaleOnAnimation});
                else
                    target->SetLocalScale({a.scaleOnAnimation, a.scaleOnAnimation, a.scaleOnAnimation});
                break;
            case Type::ChangeColor:
                if (image) image->color = a.colorOnAnimation;
                break;
            case Type::ChangeSprite:
                if (image) image->sprite = a.spriteOnAnimation;
                break;
            case Type::Rotate:
                if (image) image->GetTransform().SetLocalEulerAngles({0, 0, a.rotationOnAnimation});
                break;
            case Type::SetActive:
                if (auto* o = a.ObjectOnAnimation.Get()) o->SetActive(!a.initialState);
                break;
            case Type::SetSpriteInSequence:
                if (image && !a.spriteSequence.empty()) image->sprite = a.spriteSequence.back();
                break;
            case Type::SetOutline:
                SetVFX(a.outlineImage.Get(), !a.outlineInitialState);
                break;
            default:
                break;
        }
}

void HUDClickableElement::DoAnimations(std::vector<HUDClickableAnimation>& list) {
    ui::Image* image = imageRender.Get();
    ui::RectTransform* target = targetTransform.Get();
    // Progress from 0 to 1: 1 of 4 taps gives 0.25. The clamp keeps an over-click at 1, and zero
    // required taps count as done, which avoids dividing by zero.
    const float p = requieredClicks > 0
                        ? std::clamp(static_cast<float>(clickCount) / static_cast<float>(requieredClicks), 0.0f, 1.0f)
                        : 1.0f;
    for (auto& a : list) switch (a.animationType) {
            case Type::ScaleUp: {
                if (!target) break;
                // Aims at the share for this tap: from scale 1 to 2, the first of 4 taps goes to
                // 1.25.
                const float to = engine::Mathf::Lerp(a.initialScale, a.scaleOnAnimation, p);
                if (a.scaleUsingSize)
                    Styled(ui::SizeDeltaTo(target, {to, to}, kTween));
                else
                    Styled(tween::LocalScale(target, to, kTween));
                break;
            }
            case Type::ChangeColor:
                if (image) Styled(ui::ColorTo(image, a.colorOnAnimation, kTween));
                break;
            case Type::ChangeSprite:
                if (image) image->sprite = a.spriteOnAnimation;
                break;
            case Type::Rotate: {
                if (!image) break;
                engine::Transform& t = image->GetTransform();
                // Finishes a turn still running, so the angle read below is that of a full step
                // and quick taps add up.
                tween::Complete(&t);
                const float d = clickCount > requieredClicks ? -1.0f : 1.0f;
                const float r = a.rotateCW ? 1.0f : -1.0f;
                engine::Vector3 to = t.LocalEulerAngles();
                to.x = to.y = 0;
                to.z += a.rotationOnAnimation * d * r;
                Styled(tween::LocalRotate(&t, to, kTween, tween::RotateMode::FastBeyond360));
                break;
            }
            case Type::SetActive:
                if (auto* o = a.ObjectOnAnimation.Get()) o->SetActive(!a.initialState);
                break;
            case Type::PlaySound:
                if (a.isRandomSound)
                    TaskSound::Play(
                        "Sounds/SFX/" + a.soundName +
                        std::to_string(GetEngine().GetRandom().Range(1, std::max(1, a.numberOfSounds) + 1)));
                else if (!a.soundName.empty())
                    TaskSound::Play("Sounds/SFX/" + a.soundName);
                break;
            case Type::SetActiveInSequence: {
                if (a.objectsSequence.empty()) break;
                // Truncation spreads the taps over the list: 3 objects and 4 taps give positions
                // 0, 1, 1 and 2. Objects switched by earlier taps stay as they are.
                const size_t at = static_cast<size_t>(p * static_cast<float>(a.objectsSequence.size() - 1));
                if (auto* o = a.objectsSequence[at].Get()) o->SetActive(!a.objectsInitialState);
                break;
            }
            case Type::SetSpriteInSequence:
                // An over-click counts one past the list; it shows the last picture.
                if (image && !a.spriteSequence.empty())
                    image->sprite = a.spriteSequence[std::min(static_cast<size_t>(std::max(clickCount, 0)),
                                                              a.spriteSequence.size() - 1)];
                break;
            case Type::PlayVFX:
                if (auto* ps = a.vfxParticleSystem.Get()) {
                    if (ps->IsPlaying()) ps->Stop(true);
                    ps->Play();
                }
                break;
            case Type::SetOutline:
                SetVFX(a.outlineImage.Get(), !a.outlineInitialState);
                break;
            case Type::Haptic:
                if (a.hapticType != haptics::HapticType::None) PlayHaptic(a.hapticType);
                break;
            case Type::None:
                break;
        }
}

// Covers the objects DoAnimations starts tweens on: the image for colour, its transform for
// rotation, and the target for scale or size.
void HUDClickableElement::CompleteAnimations() {
    if (auto* image = imageRender.Get()) {
        tween::Complete(image);
        tween::Complete(&image->GetTransform());
    }
    if (auto* target = targetTransform.Get()) tween::Complete(target);
}

void HUDClickableElement::SetVFX(ui::Image* image, bool state) {
    if (!image) return;
    // Written to the image's own material instance, so other images using the same material keep
    // their outline state.
    render::Material& m = image->GetMaterialInstance();
    m.SetFloat(UIOutline::kHighlight, state ? 0.135f : 0.0f);
    m.SetFloat(UIOutline::kThickness, state ? 2.0f : 0.0f);
    m.SetFloat(UIOutline::kIntensity, state ? 1.0f : 0.0f);
    // The two keywords exclude each other, so a change enables one and disables the other.
    m.EnableKeyword(state ? UIOutline::kOn : UIOutline::kOff);
    m.DisableKeyword(state ? UIOutline::kOff : UIOutline::kOn);
}

engine::Routine HUDClickableElement::IdleAnimation() {
    while (!completed) {
        co_await engine::Seconds{kIdleWait};
        // The element may have been completed during the wait, in which case it must not shake.
        if (completed) break;
        if (auto* image = imageRender.Get()) tween::PunchRotation(&image->GetTransform(), {0, 0, 15}, kTween, 10, 1);
    }
    idleAnimation = {};
}

void HUDClickableElement::StopIdle() {
    if (idleAnimation.IsRunning()) StopRoutine(idleAnimation);
    idleAnimation = {};
}

void HUDClickableElement::StartIdle() {
    // Keeps a single idle routine running, as a second one would double the shakes.
    StopIdle();
    idleAnimation = StartRoutine(IdleAnimation());
}

void HUDClickableElement::Invoke(const std::vector<Callback>& list) {
    // Runs over a copy, so a callback may change the list it was called from without breaking the
    // loop; empty callbacks are skipped.
    auto copy = list;
    for (const auto& c : copy)
        if (c) c();
}
