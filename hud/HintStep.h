#pragma once
// One hint bubble of a tutorial, shown until its own completion condition holds. It may draw a
// pulsing highlight over its target, a UI element or a world object, and keeps it on the target.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HintSystem;
class HintHighlight;

class HintStep : public UIComponent {
public:
    void SetHintSystem(HintSystem* system) { hintSystem = system; }
    // Starts waiting for the step's completion; IsCompleted then says when it is done.
    virtual void WaitForCompletion();
    virtual bool IsCompleted() const { return true; }
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    void SetUpHighlight();

    bool shouldDrawHighlight = true;
    // The step's message and its translation key: shown in the current language each time the
    // step shows (no key: the step writes its own text).
    engine::Ref<ui::Text> messageLabel;
    std::string messageKey;
    engine::Ref<engine::GameObject> highlightTarget;
    engine::Vector2 mobileHighlightScale{1, 1};
    float minMobileHighlightScaleRatio = 0.5f;
    engine::Vector3 highlightTargetPosition{};
    HintSystem* hintSystem = nullptr;
    engine::Ref<HintHighlight> highlight;

protected:
    void OnUpdate() override;
    // Game-time seconds since the wait started.
    float WaitedFor() const;
    // The rectangle of the nearest canvas above the step.
    ui::RectTransform* CanvasArea() const;
    // Puts the highlight over the target: at the centre of a UI rectangle, else where the main
    // camera sees the target, converted to the canvas area's coordinates.
    void PlaceHighlightOn(engine::GameObject& target, ui::RectTransform* canvasArea);

private:
    void ShowMessage();
    float waitStartedAt_ = 0.0f;
    std::string shownLanguage_;
};

// Steps that complete after a fixed time.
class HintStepKillCrewMembers : public HintStep {
public:
    bool IsCompleted() const override { return WaitedFor() >= waitTime; }
    float waitTime = 5.0f;
};

class HintStepWaitLeader : public HintStep {
public:
    bool IsCompleted() const override { return WaitedFor() >= waitTime; }
    float waitTime = 5.0f;
};
