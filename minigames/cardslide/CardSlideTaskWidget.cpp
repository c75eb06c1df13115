/*
 * Runs the reactor card step as a chain of states. A good swipe starts the opening tweens and the
 * timed bulbs, the last timed call marks the machine open, and from then on OnUpdate turns holding
 * the button into charge until it calls OnTriggerButton. OnOpen puts the state and visuals back
 * for another run, while OnDisable cancels the timed calls still pending. Parts are looked up by
 * object name in OnSetup, and most uses check for null, so an absent part is skipped.
 */
#include "minigames/cardslide/CardSlideTaskWidget.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

namespace {
// Signed fractions of a half's own width that it travels when opening: 0.175 to the right and
// -0.225 to the left.
constexpr float kRightShare = 0.5f * 0.35f;
constexpr float kLeftShare = -0.5f * 0.45f;

// Gives null both when no descendant has the name and when the one found lacks the component.
template <class T>
T* FindOn(engine::Transform& root, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}

// Sets up a slide along x from the half's present position; y stays the same. Initialize comes
// first because rectTransform is read right after it. For a 200 wide right half at x = 100 the end
// is 100 + 0.175 * 200 = 135; a left half at -100 ends at -145.
void Configure(AnchoredMovementAnimation* half, float share, float duration) {
    if (!half) return;
    half->Initialize();
    ui::RectTransform* rt = half->rectTransform.Get();
    if (!rt) return;
    const engine::Vector2 at = rt->AnchoredPosition();
    half->SetFrom({at.x, at.y, 0});
    half->SetTo({at.x + share * rt->Size().x, at.y, 0});
    half->SetDuration(duration);
}
}  // namespace

// The names must match those given in the template, or the Ref stays empty and its effect is
// skipped. openDuration is read here for the tweens, so a later change to it would alter the bulb
// timing but not the movement of the halves.
void CardSlideTaskWidget::OnSetup() {
    SlideTaskWidget::OnSetup();
    engine::Transform& root = GetTransform();
    leftPart = engine::Ref<AnchoredMovementAnimation>(FindOn<AnchoredMovementAnimation>(root, "LeftPart"));
    rightPart = engine::Ref<AnchoredMovementAnimation>(FindOn<AnchoredMovementAnimation>(root, "RightPartContainer"));
    buttonHold = engine::Ref<ButtonHoldHelper>(FindOn<ButtonHoldHelper>(root, "EnergyButton"));
    buttonHighlighter = engine::Ref<ImageHighligter>(FindOn<ImageHighligter>(root, "EnergyButton"));
    slideLedImage = engine::Ref<ui::Image>(FindOn<ui::Image>(root, "CardSlideLed"));
    walletFader = engine::Ref<GraphicFader>(FindOn<GraphicFader>(root, "Wallet"));
    if (HUDCardSlide* card = slideElement.Get())
        cardHighlighter = engine::Ref<ImageHighligter>(card->GetGameObject().GetComponent<ImageHighligter>());
    engine::Ref<CardSlideTaskWidget> self(this);
    if (ButtonHoldHelper* hold = buttonHold.Get()) {
        // The ids are kept so that OnDestroy can remove exactly these two listeners.
        startHoldId_ = hold->onStartHold.AddListener([self] {
            if (auto* w = self.Get()) w->OnStartHold();
        });
        releaseId_ = hold->onHoldRelease.AddListener([self] {
            if (auto* w = self.Get()) w->isHoldingbutton = false;
        });
    }
    Configure(rightPart.Get(), kRightShare, openDuration);
    Configure(leftPart.Get(), kLeftShare, openDuration);
}

void CardSlideTaskWidget::OnDestroy() {
    SlideTaskWidget::OnDestroy();
    if (ButtonHoldHelper* hold = buttonHold.Get()) {
        hold->onStartHold.RemoveListener(startHoldId_);
        hold->onHoldRelease.RemoveListener(releaseId_);
    }
}

// Pending bulb and open calls are cancelled here, otherwise they could light bulbs and start the
// loop sound on a closed panel.
void CardSlideTaskWidget::OnDisable() {
    StopDelayedCalls();
    TaskSound::Stop(openedLoop);
    SlideTaskWidget::OnDisable();
}

void CardSlideTaskWidget::SetLed(const std::shared_ptr<render::Sprite>& sprite) {
    if (ui::Image* led = slideLedImage.Get()) led->sprite = sprite;
}

void CardSlideTaskWidget::SetEnergyButton(bool interactable) {
    if (ButtonHoldHelper* hold = buttonHold.Get())
        if (ui::Button* b = hold->GetButtonReference()) b->interactable = interactable;
}

void CardSlideTaskWidget::OnOpen() {
    SlideTaskWidget::OnOpen();
    currentFillDuration = 0;
    isCompleted = false;
    // A reopened machine opens again before it charges, and a hold cut off by the close is over.
    isMachineOpen = false;
    isHoldingbutton = false;
    SetEnergyButton(false);
    if (ImageHighligter* h = buttonHighlighter.Get()) h->HighlightImage(false);
    SetPanelLabel(kInstructions);
    // The sequence is destroyed before the position is reset, so that a tween left from the last
    // run does not move the half again.
    for (AnchoredMovementAnimation* half : {leftPart.Get(), rightPart.Get()})
        if (half) {
            half->DestroySequence();
            half->ResetAnchoredPosition();
        }
    for (auto& bulb : bulbsThunder)
        if (auto* g = bulb.Get()) g->SetActive(false);
    for (auto& bar : progressBars)
        if (auto* image = bar.Get()) image->SetFillAmount(0);
    SetLed(ledOff);
    if (ImageHighligter* h = cardHighlighter.Get()) h->HighlightImage(true);
    if (GraphicFader* wallet = walletFader.Get()) {
        wallet->TryKillImageFade();
        wallet->ResetImage();
    }
}

// Charge rises by the frame time while the button is held and drains at the same rate when it is
// not. With fillDuration 1, holding for 0.6 s and releasing for 0.2 s leaves 0.4, a bar at 40
// percent. fillDuration must not be negative, since clamp needs its lower bound to be no greater
// than the upper; at zero the step completes on the first update after opening.
void CardSlideTaskWidget::OnUpdate() {
    SlideTaskWidget::OnUpdate();
    if (isCompleted || !isMachineOpen) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    currentFillDuration = std::clamp(currentFillDuration + (isHoldingbutton ? dt : -dt), 0.0f, fillDuration);
    const float fill = fillDuration > 0 ? currentFillDuration / fillDuration : 1.0f;
    for (auto& bar : progressBars)
        if (auto* image = bar.Get()) image->SetFillAmount(fill);
    if (currentFillDuration >= fillDuration) OnTriggerButton();
}

void CardSlideTaskWidget::OnCardSlideActive() {
    SlideTaskWidget::OnCardSlideActive();
    TaskSound::Play(kSwipeCard);
    if (GraphicFader* wallet = walletFader.Get()) wallet->FadeGraphic();
}

void CardSlideTaskWidget::OnCardSlideStart() {
    SlideTaskWidget::OnCardSlideStart();
    TaskSound::Play(kReactorSwipe);
}

// The button becomes interactable before the machine is open. A hold begun that early sets
// isHoldingbutton, but it adds charge only once OnOpenComplete has run.
void CardSlideTaskWidget::OnSlideSuccess() {
    SlideTaskWidget::OnSlideSuccess();
    OpenMachine();
    TaskSound::Play(kSuccess);
    SetPanelLabel(kAccepted);
    SetEnergyButton(true);
    if (ImageHighligter* h = cardHighlighter.Get()) h->HighlightImage(false);
    SetLed(ledRight);
}

void CardSlideTaskWidget::OnFailSlide(bool wasToSlow) {
    engine::Ref<CardSlideTaskWidget> self(this);
    if (HUDCardSlide* card = slideElement.Get())
        card->ResetToSlidePosition([self] {
            if (auto* w = self.Get()) w->SetLed(w->ledOff);
        });
    wasComplete = false;
    SetPanelLabel(wasToSlow ? kSlow : kFast);
    SetLed(ledWrong);
    TaskSound::Play(kFail);
    PlayHaptic(haptics::HapticType::Failure);
}

void CardSlideTaskWidget::OnStartHold() {
    isHoldingbutton = true;
    if (ImageHighligter* h = buttonHighlighter.Get()) h->HighlightImage(false);
    // A fill sound still playing is left to run, so quick repeated presses do not stack copies of
    // it.
    if (TaskSound::IsPlaying(machineFill)) return;
    auto* sound = AudioManager::Instance();
    machineFill = engine::Ref<audio::AudioSource>(sound ? sound->Play(kFill, AudioType::Effect, 1) : nullptr);
}

// Reached from OnUpdate at full charge. isCompleted is set before the base call, so later updates
// return early and cannot trigger the step twice.
void CardSlideTaskWidget::OnTriggerButton() {
    SetEnergyButton(false);
    TaskSound::Play(kButton);
    SetPanelLabel(kThanks);
    isCompleted = true;
    SlideTaskWidget::OnTriggerButton();
}

// HasInstance is asked before Instance, so without a TimeManager the handles are simply dropped.
void CardSlideTaskWidget::StopDelayedCalls() {
    if (TimeManager* time = Singleton<TimeManager>::HasInstance() ? TimeManager::Instance() : nullptr)
        for (auto& call : delayedCalls) time->Stop(call);
    delayedCalls.clear();
}

// Starts both halves and spreads the bulbs evenly over openDuration. Calls from an earlier opening
// are stopped first so that two sets cannot overlap.
void CardSlideTaskWidget::OpenMachine() {
    for (AnchoredMovementAnimation* half : {leftPart.Get(), rightPart.Get()})
        if (half) half->StartTween();
    StopDelayedCalls();
    TimeManager* time = TimeManager::Instance();
    if (time) {
        const size_t n = bulbsThunder.size();
        for (size_t i = 0; i < n; ++i) {
            engine::Ref<engine::GameObject> bulb = bulbsThunder[i];
            // Using i + 1 puts the last bulb at the very end: four bulbs over 1 s light at 0.25,
            // 0.5, 0.75 and 1. With no bulbs the loop body is skipped, so nothing is divided by
            // zero.
            const float at = static_cast<float>(i + 1) * openDuration / static_cast<float>(n);
            delayedCalls.push_back(time->Delay(
                [bulb] {
                    if (auto* g = bulb.Get()) g->SetActive(true);
                },
                at));
        }
        engine::Ref<CardSlideTaskWidget> self(this);
        delayedCalls.push_back(time->Delay(
            [self] {
                if (auto* w = self.Get()) w->OnOpenComplete();
            },
            openDuration));
    }
    TaskSound::Play(kOpen);
}

// Lets OnUpdate start charging. The old loop is stopped before a new one is stored, since
// overwriting openedLoop would lose the handle needed to stop it.
void CardSlideTaskWidget::OnOpenComplete() {
    isMachineOpen = true;
    SetEnergyButton(true);
    if (ImageHighligter* h = buttonHighlighter.Get()) h->HighlightImage(true);
    TaskSound::Stop(openedLoop);
    openedLoop = TaskSound::PlayLooping(kLoop);
}
