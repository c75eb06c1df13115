/*
 * Runs a list of steps one after another. Show starts at step 0, OnUpdate polls the current step,
 * and ShowStep hides the old step and starts the next. Completion, skipping and forced hiding all
 * clear running_ and finish in End; they differ in the hook called before it, and forced hiding
 * calls none.
 */
#include "hud/HintSystem.h"

#include "hud/HintSystemService.h"

void HintSystem::OnInit() {
    UIComponent::OnInit();
    if (auto* service = HintSystemService::Instance()) service->AddSystem(this);
    for (auto& ref : steps)
        if (HintStep* step = ref.Get()) {
            step->Init();
            step->Hide(true);
            step->SetHintSystem(this);
        }
    Hide(true);
}

void HintSystem::OnDestroy() {
    UIComponent::OnDestroy();
    if (Singleton<HintSystemService>::HasInstance())
        if (auto* service = HintSystemService::Instance()) service->RemoveSystem(this);
}

HintStep* HintSystem::GetCurrentStep() const {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return nullptr;
    return steps[currentStep].Get();
}

void HintSystem::Show(bool skipAnimation) {
    if (steps.empty()) return;
    UIComponent::Show(skipAnimation);
    running_ = true;
    ShowStep(0);
}

// index must lie within steps: Show rejects an empty list and OnUpdate checks the bound first.
void HintSystem::ShowStep(int index) {
    currentStep = index;
    if (index > 0)
        if (HintStep* previous = steps[index - 1].Get()) previous->Hide(false);
    // Left set, the flag would make the next update move past this step without testing it.
    advanceNextFrame_ = false;
    if (HintStep* step = steps[index].Get()) {
        step->Init();
        step->Show(false);
        step->WaitForCompletion();
    }
}

void HintSystem::OnUpdate() {
    UIComponent::OnUpdate();
    if (!running_) return;
    if (advanceNextFrame_) {
        // With three steps, currentStep 1 moves on to 2, and at 2 the test 3 < 3 fails, so the
        // tutorial completes.
        if (currentStep + 1 < static_cast<int>(steps.size())) {
            ShowStep(currentStep + 1);
            return;
        }
        running_ = false;
        OnCompleted();
        End();
        return;
    }
    // A missing step counts as completed, so an empty reference in the list does not stall the
    // tutorial.
    HintStep* step = GetCurrentStep();
    // A completed step hands over at the end of the frame: the next one shows on the next.
    if (!step || step->IsCompleted()) advanceNextFrame_ = true;
}

void HintSystem::End() {
    if (HintStep* step = GetCurrentStep()) step->Hide(false);
    Hide(false);
}

void HintSystem::Skip() {
    if (!running_) return;
    running_ = false;
    OnSkipped();
    End();
}

void HintSystem::StartForceHide() {
    if (!running_) return;
    running_ = false;
    End();
}
