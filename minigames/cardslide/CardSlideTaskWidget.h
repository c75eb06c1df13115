/*
 * Declares the widget's tunable durations, its references to the panel's parts and the state that
 * carries it from swipe to full charge. The three flags gate one another: holding counts only
 * while the machine is open and the step is not completed. The template fills the sprites, bars
 * and bulbs, while OnSetup finds the moving halves, button and faders by name.
 */
#pragma once
// Reactor card: swipe the card through the reader within the slide window; the machine opens
// while its bulbs light, then holding the energy button charges it until the step completes.
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "tasks/pieces/ImageHighligter.h"
#include "tasks/slide/SlideTaskWidget.h"
#include "ui/buttons/ButtonHoldHelper.h"
#include "ui/tweens/AnchoredMovementAnimation.h"
#include "ui/tweens/GraphicFader.h"

class CardSlideTaskWidget : public SlideTaskWidget {
public:
    static constexpr const char* kInstructions = "minigame_card_slide_instructions";
    static constexpr const char* kAccepted = "minigame_card_slide_accepted";
    static constexpr const char* kSlow = "minigame_card_slide_slow";
    static constexpr const char* kFast = "minigame_card_slide_fast";
    static constexpr const char* kThanks = "minigame_card_slide_thanks";
    static constexpr const char* kSwipeCard = "Sounds/SFX/SFX_SwipeCard";
    static constexpr const char* kReactorSwipe = "Sounds/SFX/SFX_ReactorSwipeCard";
    static constexpr const char* kSuccess = "Sounds/SFX/SFX_KeypadSuccess";
    static constexpr const char* kFail = "Sounds/SFX/SFX_KeypadFail";
    static constexpr const char* kFill = "Sounds/SFX/Minigames/Spaceship/SFX_ReactorFill";
    static constexpr const char* kButton = "Sounds/SFX/SFX_ReactorButton";
    static constexpr const char* kOpen = "Sounds/SFX/Minigames/Spaceship/SFX_ReactorOpen";
    static constexpr const char* kLoop = "Sounds/SFX/Minigames/Spaceship/SFX_ReactorLoop";

    // Shared by the tweens of both halves, the spacing of the bulbs and the delay before charging
    // is allowed.
    float openDuration = 1;
    // Seconds of holding needed to go from empty to full.
    float fillDuration = 1;
    std::shared_ptr<render::Sprite> ledRight, ledWrong, ledOff;
    std::vector<engine::Ref<ui::Image>> progressBars;
    // Lit in vector order as the machine opens.
    std::vector<engine::Ref<engine::GameObject>> bulbsThunder;
    engine::Ref<audio::AudioSource> machineFill;
    // Kept so that the looping sound can be stopped on disable or before a new loop starts.
    engine::Ref<audio::AudioSource> openedLoop;
    engine::Ref<AnchoredMovementAnimation> leftPart, rightPart;
    engine::Ref<ButtonHoldHelper> buttonHold;
    engine::Ref<ui::Image> slideLedImage;
    engine::Ref<ImageHighligter> buttonHighlighter;
    engine::Ref<ImageHighligter> cardHighlighter;
    engine::Ref<GraphicFader> walletFader;
    // Set when the opening delay ends, not when the swipe succeeds.
    bool isMachineOpen = false;
    bool isHoldingbutton = false;
    bool isCompleted = false;
    // Stays between 0 and fillDuration; the bars show the quotient of the two.
    float currentFillDuration = 0;
    // Handles of the bulb calls and the final open call, kept so they can be cancelled together.
    std::vector<engine::RoutineHandle> delayedCalls;

    void OnTriggerButton() override;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCardSlideActive() override;
    void OnCardSlideStart() override;
    void OnSlideSuccess() override;
    void OnFailSlide(bool wasToSlow) override;

private:
    void OpenMachine();
    void OnOpenComplete();
    void OnStartHold();
    void StopDelayedCalls();
    void SetLed(const std::shared_ptr<render::Sprite>& sprite);
    void SetEnergyButton(bool interactable);

    // Listener ids from OnSetup, needed again in OnDestroy.
    int startHoldId_ = 0;
    int releaseId_ = 0;
};
