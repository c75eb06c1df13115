/*
 * Runs the lights and the pop-in pieces of the pattern games. The light group collects its lamps
 * at creation and addresses them by index, and a lamp changes in two steps: the state is stored,
 * then UpdateView paints it. Buttons and slots share the scale animations of the base class, where
 * Show can schedule a later Hide through TimeManager. The two button classes turn a click on their
 * ui::Button into OnPatternClicked with the piece's id, which works once Initialize has run.
 * Callbacks that may outlive a piece hold an engine::Ref and check it first.
 */
#include "tasks/pattern/PatternPieces.h"

#include "core/TimeManager.h"
#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tasks/TaskSound.h"

void HUDLightIndicator::OnCreate() {
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "LightOn"))
        lightOnImage = engine::Ref<ui::Image>(t->GetGameObject().GetComponent<ui::Image>());
}

// Off only deactivates the LightOn object and leaves its sprite and colour as they were. The other
// states write both, so a lamp without sprites still tells success from error by its colour.
void HUDLightIndicator::UpdateView() {
    ui::Image* on = lightOnImage.Get();
    if (!on) return;
    on->GetGameObject().SetActive(lightState != LightIndicatorState::Off);
    if (lightState == LightIndicatorState::Off) return;
    const bool ok = lightState == LightIndicatorState::Success;
    on->sprite = ok ? lightSuccessSprite : lightErrorSprite;
    on->color = ok ? successColor : errorColor;
}

void HUDLightIndicatorGroup::OnCreate() {
    lightIndicators.clear();
    for (auto* l : GetGameObject().GetComponentsInChildren<HUDLightIndicator>(false)) lightIndicators.emplace_back(l);
    built = true;
}

// Does nothing until OnCreate has collected the lamps. With four lamps and count 3, indices 0 to 2
// are active and 3 is not. The comparison is signed, so a negative count hides the whole row, and
// a count above the size shows it all.
void HUDLightIndicatorGroup::SetNumbersOfLights(int count) {
    if (!built) return;
    for (size_t i = 0; i < lightIndicators.size(); ++i)
        if (auto* l = lightIndicators[i].Get()) l->GetGameObject().SetActive(static_cast<int>(i) < count);
}

// An index outside the list is ignored, so callers may pass one beyond the lamps that exist.
// UpdateView has to follow SetLightState, which stores the state without repainting.
void HUDLightIndicatorGroup::SetLight(int index, LightIndicatorState state) {
    if (index < 0 || static_cast<size_t>(index) >= lightIndicators.size()) return;
    if (auto* l = lightIndicators[static_cast<size_t>(index)].Get()) {
        l->SetLightState(state);
        l->UpdateView();
    }
}

void HUDLightIndicatorGroup::TurnAllOff() {
    for (auto& ref : lightIndicators)
        if (auto* l = ref.Get()) {
            l->SetLightState(LightIndicatorState::Off);
            l->UpdateView();
        }
}

void HUDPatternButtonBase::Show(float delay) {
    if (showSequence) {
        if (showSequence->IsActive()) showSequence->Kill(true);
        showSequence.reset();
    }
    isHide = false;
    GetGameObject().SetActive(true);
    // The tween starts from the current scale, so the piece is set to zero first to grow from
    // nothing each time.
    GetTransform().SetLocalScale({0, 0, 0});
    auto pop = tween::LocalScale(&GetTransform(), 1.0f, 0.15f);
    pop->SetEase(showEase);
    showSequence = pop;
    // The delay counts from this call and not from the end of the pop: with 0.5 the piece stands
    // at full size for about 0.35 s. Without a TimeManager no hide is scheduled and the piece
    // stays visible.
    if (delay > 0)
        if (auto* time = TimeManager::Instance()) {
            engine::Ref<HUDPatternButtonBase> self(this);
            time->Delay(
                [self] {
                    if (auto* b = self.Get()) b->Hide();
                },
                delay);
        }
}

void HUDPatternButtonBase::Hide() {
    if (hideSequence) {
        if (hideSequence->IsActive()) hideSequence->Kill(true);
        hideSequence.reset();
    }
    auto shrink = tween::LocalScale(&GetTransform(), 0.0f, 0.1f);
    shrink->SetEase(hideEase);
    engine::Ref<HUDPatternButtonBase> self(this);
    // The object must stay active while it shrinks, so deactivation waits for the end of the
    // tween. IsHide therefore still returns false during those 0.1 s.
    shrink->OnComplete([self] {
        if (auto* b = self.Get()) {
            b->GetGameObject().SetActive(false);
            b->isHide = true;
        }
    });
    hideSequence = shrink;
}

void HUDPatternButton::Initialize(int value) {
    HUDPatternButtonBase::Initialize(value);
    auto* button = GetGameObject().GetComponent<ui::Button>();
    patternButton = engine::Ref<ui::Button>(button);
    if (!button) return;
    // Initialize may run again with another value. Dropping the earlier listener keeps one click
    // from being reported twice.
    if (listener_ >= 0) button->onClick.RemoveListener(listener_);
    engine::Ref<HUDPatternButton> self(this);
    listener_ = button->onClick.AddListener([self] {
        auto* b = self.Get();
        if (!b) return;
        TaskSound::Play("Sounds/SFX/SFX_KeypadInput");
        // The callback and the id are read at click time, so OnPatternClicked may be assigned
        // after Initialize and a later id change takes effect.
        if (b->OnPatternClicked) b->OnPatternClicked(b->id);
    });
}

void HUDPatternButton::SetSprite(std::shared_ptr<render::Sprite> sprite) {
    if (auto* icon = iconImage.Get()) icon->sprite = std::move(sprite);
}

// Wired like HUDPatternButton, but the click plays no sound here and goes straight to
// OnPatternClicked.
void HUDPatternButtonText::Initialize(int value) {
    HUDPatternButtonBase::Initialize(value);
    auto* button = GetGameObject().GetComponent<ui::Button>();
    patternButton = engine::Ref<ui::Button>(button);
    if (!button) return;
    if (listener_ >= 0) button->onClick.RemoveListener(listener_);
    engine::Ref<HUDPatternButtonText> self(this);
    listener_ = button->onClick.AddListener([self] {
        auto* b = self.Get();
        if (b && b->OnPatternClicked) b->OnPatternClicked(b->id);
    });
}

void HUDPatternButtonText::SetText(const std::string& value) {
    if (auto* t = textButton.Get()) t->SetText(value);
}

void HUDPatternSequenceItem::SetSprite(std::shared_ptr<render::Sprite> sprite) {
    if (auto* icon = iconImage.Get()) icon->sprite = std::move(sprite);
}

void HUDPatternSequenceItemText::SetText(const std::string& value) {
    if (auto* t = patternText.Get()) t->SetText(value);
}
