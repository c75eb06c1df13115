/*
 * Runs two memory games on one base that holds the press gate, the position in the sequence and
 * the display routine. Opening resets that state and calls InitializePatterns to draw the symbols;
 * a display routine then shows them with canCheckPattern off and turns it on as its last step.
 * Button clicks lead to CheckPattern, which compares the id with the expected entry and advances,
 * replays or completes. The icon game checks one whole sequence, while the text game walks through
 * growing stages of it.
 */
#include "tasks/pattern/PatternBaseTaskWidget.h"

#include "core/HapticsService.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

namespace {
constexpr float kErrorPause = 0.22f;
constexpr float kAfterStage = 0.7f;

// Stores the found components as base references. Since each one was found as a T, the
// static_casts back to T further down hold.
template <class T>
std::vector<engine::Ref<HUDPatternButtonBase>> Collect(engine::Transform* container, bool inactiveToo) {
    std::vector<engine::Ref<HUDPatternButtonBase>> out;
    if (container)
        for (T* item : container->GetGameObject().GetComponentsInChildren<T>(inactiveToo)) out.emplace_back(item);
    return out;
}

void PlayName(const std::string& sound) {
    if (!sound.empty()) TaskSound::Play(sound);
}
}  // namespace

// Ids start at 0 and their range follows the sequence length, so a shorter game also uses fewer
// symbols. Draws are independent, and a symbol can repeat.
PatternData PatternBaseTaskWidget::GetRandomPatternData() {
    return PatternData(GetEngine().GetRandom().Range(0, patternSequence), false);
}

// The state is reset before InitializePatterns because the icon game already starts its display
// from there.
void PatternBaseTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    currentPositionInPattern = 0;
    isCompleted = false;
    canCheckPattern = false;
    if (auto* lights = lightIndicatorManager.Get()) {
        lights->SetNumbersOfLights(patternSequence);
        lights->TurnAllOff();
    }
    InitializePatterns();
}

// Stops the running display first, so two routines never show and hide the same items at once.
void PatternBaseTaskWidget::StartDisplay(engine::Routine routine) {
    StopDisplay();
    displayRoutine = StartRoutine(std::move(routine));
}

void PatternBaseTaskWidget::StopDisplay() {
    if (displayRoutine.IsRunning()) StopRoutine(displayRoutine);
    displayRoutine = {};
}

// Checks that the manager exists before asking for it, as this also runs from OnDisable, when it
// may be gone.
void PatternBaseTaskWidget::StopErrorDelay() {
    if (errorDelay.IsRunning() && Singleton<TimeManager>::HasInstance())
        if (auto* time = TimeManager::Instance()) time->Stop(errorDelay);
    errorDelay = {};
}

// Items stay visible as they are added and are hidden together at the end. With the default times,
// four items take 3 * 0.2 + 4 * 0.8 = 3.8 seconds before presses count.
engine::Routine PatternBaseTaskWidget::ShowPattern() {
    canCheckPattern = false;
    for (auto& s : sequenceItems)
        if (auto* item = s.Get()) item->Hide();
    co_await engine::Seconds{showDelay};
    for (auto& s : sequenceItems) {
        if (auto* item = s.Get()) item->Show(0);
        PlayName(patternShowUpAudio);
        co_await engine::Seconds{timeInScreen};
    }
    co_await engine::Seconds{showDelay};
    for (auto& s : sequenceItems)
        if (auto* item = s.Get()) item->Hide();
    co_await engine::Seconds{showDelay};
    canCheckPattern = true;
}

void PatternBaseTaskWidget::CheckPattern(int buttonId) {
    if (!canCheckPattern || isCompleted) return;
    if (currentPositionInPattern >= static_cast<int>(simonSaysPatterns.size())) return;
    PatternData& expected = simonSaysPatterns[static_cast<size_t>(currentPositionInPattern)];
    auto* lights = lightIndicatorManager.Get();
    if (buttonId != expected.GetId()) {
        // Closing the gate here makes presses during the error pause do nothing; the replay opens
        // it again.
        canCheckPattern = false;
        PlayName(patternWrongAudio);
        if (lights) lights->SetLight(currentPositionInPattern, LightIndicatorState::Error);
        PlayHaptic(haptics::HapticType::Failure);
        StopErrorDelay();
        if (auto* time = TimeManager::Instance()) {
            // The delay is held by the time manager and can outlast the widget, so the callback
            // goes through a Ref and gives up if the widget is gone.
            engine::Ref<PatternBaseTaskWidget> self(this);
            errorDelay = time->Delay(
                [self] {
                    auto* w = self.Get();
                    if (!w) return;
                    // The delay has fired, so its handle is cleared before the replay starts.
                    w->errorDelay = {};
                    w->ResetCurrentPatternSequence();
                    if (auto* l = w->lightIndicatorManager.Get()) l->TurnAllOff();
                    w->StartDisplay(w->ShowPattern());
                },
                kErrorPause);
        }
        return;
    }
    if (lights) lights->SetLight(currentPositionInPattern, LightIndicatorState::Success);
    expected.SetIsCompleted(true);
    if (static_cast<size_t>(currentPositionInPattern) < sequenceItems.size())
        if (auto* item = sequenceItems[static_cast<size_t>(currentPositionInPattern)].Get()) item->Show(0);
    ++currentPositionInPattern;
    PlayName(sequenceCorrect);
    PlayHaptic(haptics::HapticType::LightImpact);
    // Entries are ticked off in order, so this scan passes only after the last one has been
    // pressed.
    for (const auto& p : simonSaysPatterns)
        if (!p.GetIsCompleted()) return;
    for (auto& s : sequenceItems)
        if (auto* item = s.Get()) item->GetGameObject().SetActive(true);
    isCompleted = true;
    CompletedTask();
}

void PatternBaseTaskWidget::ResetCurrentPatternSequence() {
    for (auto& p : simonSaysPatterns) p.SetIsCompleted(false);
    currentPositionInPattern = 0;
}

void PatternBaseTaskWidget::OnDisable() {
    LocalTaskWidget::OnDisable();
    // The delay goes first, since its callback would start a new display.
    StopErrorDelay();
    StopDisplay();
}

void PatternTaskWidget::OnSetup() {
    PatternBaseTaskWidget::OnSetup();
    patternButtons = Collect<HUDPatternButton>(patternButtonsContainer.Get(), true);
    engine::Ref<PatternTaskWidget> self(this);
    // A button's id is its index in the container, and the same id selects its sprite and the
    // symbol in the sequence. Reordering the children changes which symbol each button stands for.
    for (size_t i = 0; i < patternButtons.size(); ++i) {
        auto* button = static_cast<HUDPatternButton*>(patternButtons[i].Get());
        button->Initialize(static_cast<int>(i));
        if (i < patternSprites.size()) button->SetSprite(patternSprites[i]);
        button->OnPatternClicked = [self](int id) {
            if (auto* w = self.Get()) w->CheckPattern(id);
        };
    }
    sequenceItems = Collect<HUDPatternSequenceItem>(sequenceContainer.Get(), true);
}

void PatternTaskWidget::InitializePatterns() {
    simonSaysPatterns.clear();
    // The length is the smaller of the slot count and patternSequence: three slots with
    // patternSequence 4 give a sequence of three.
    for (size_t i = 0; i < sequenceItems.size() && static_cast<int>(i) < patternSequence; ++i) {
        simonSaysPatterns.push_back(GetRandomPatternData());
        const int id = simonSaysPatterns.back().GetId();
        auto* slot = static_cast<HUDPatternSequenceItem*>(sequenceItems[i].Get());
        slot->Initialize(id);
        if (static_cast<size_t>(id) < patternItemsSprites.size())
            slot->SetSprite(patternItemsSprites[static_cast<size_t>(id)]);
    }
    for (auto& s : sequenceItems)
        if (auto* item = s.Get()) item->GetGameObject().SetActive(false);
    StartDisplay(ShowPattern());
}

void PatternTextWidget::OnSetup() {
    PatternBaseTaskWidget::OnSetup();
    // Inactive buttons are left out here, so ids run without gaps over the active ones.
    patternButtons = Collect<HUDPatternButtonText>(patternButtonsContainer.Get(), false);
    engine::Ref<PatternTextWidget> self(this);
    for (size_t i = 0; i < patternButtons.size(); ++i) {
        auto* button = static_cast<HUDPatternButtonText*>(patternButtons[i].Get());
        button->Initialize(static_cast<int>(i));
        if (i < patternStrings.size()) button->SetText(patternStrings[i]);
        button->OnPatternClicked = [self](int id) {
            if (auto* w = self.Get()) w->OnPress(id);
        };
    }
    sequenceItems = Collect<HUDPatternSequenceItemText>(sequenceContainer.Get(), true);
}

// The stage number is set before the base opens. InitializePatterns only prepares data in this
// game, so the first display is started here, after the effects are switched off.
void PatternTextWidget::OnOpen() {
    currentPattern = 1;
    PatternBaseTaskWidget::OnOpen();
    if (auto* vfx = vFXParent.Get())
        for (auto* child : vfx->Children()) child->GetGameObject().SetActive(false);
    StartDisplay(ShowStage(false));
}

void PatternTextWidget::InitializePatterns() {
    idToPattern.clear();
    patternToIsCompleted.clear();
    simonSaysPattern.clear();
    for (int i = 0; i < patternSequence; ++i) simonSaysPattern.push_back(GetRandomPatternData());
    for (int k = 1; k <= patternSequence; ++k) {
        std::vector<PatternData> stage;
        // Each stage gets fresh entries with their own completed flags. Symbols 2, 0, 1 give the
        // stages {2}, {2, 0} and {2, 0, 1}, and finishing one leaves the others unmarked.
        for (int i = 0; i < k; ++i) stage.emplace_back(simonSaysPattern[static_cast<size_t>(i)].GetId(), false);
        idToPattern.push_back(std::move(stage));
        patternToIsCompleted.push_back(false);
    }
}

void PatternTextWidget::OnPress(int id) {
    // The symbol's sound plays before the gate is checked, so a button is heard even while presses
    // are ignored.
    if (static_cast<size_t>(id) < audiosForPatterns.size()) PlayName(audiosForPatterns[static_cast<size_t>(id)]);
    CheckPattern(id);
}

engine::Routine PatternTextWidget::ShowStage(bool afterCompletedStage) {
    canCheckPattern = false;
    // The longer wait after a finished stage leaves the player's last symbol on screen for a
    // moment before everything is hidden.
    co_await engine::Seconds{afterCompletedStage ? kAfterStage : showDelay};
    for (auto& s : sequenceItems)
        if (auto* item = s.Get()) item->Hide();
    co_await engine::Seconds{showDelay};
    // A copy, so the loop does not hold a reference into idToPattern across its waits.
    const auto stage = Stage();
    for (size_t i = 0; i < stage.size() && i < sequenceItems.size(); ++i) {
        const int id = stage[i].GetId();
        auto* slot = static_cast<HUDPatternSequenceItemText*>(sequenceItems[i].Get());
        // Slots are filled again for every stage, because the sequence they show is only known
        // from the stage data.
        slot->Initialize(id);
        if (static_cast<size_t>(id) < patternStrings.size()) slot->SetText(patternStrings[static_cast<size_t>(id)]);
        slot->Show(0);
        if (static_cast<size_t>(id) < audiosForPatterns.size()) PlayName(audiosForPatterns[static_cast<size_t>(id)]);
        co_await engine::Seconds{timeInScreen};
    }
    co_await engine::Seconds{showDelay};
    for (auto& s : sequenceItems)
        if (auto* item = s.Get()) item->Hide();
    co_await engine::Seconds{showDelay};
    canCheckPattern = true;
}

void PatternTextWidget::CheckPattern(int buttonId) {
    if (!canCheckPattern || isCompleted || idToPattern.empty()) return;
    auto& stage = Stage();
    if (currentPositionInPattern >= static_cast<int>(stage.size())) return;
    PatternData& expected = stage[static_cast<size_t>(currentPositionInPattern)];
    if (buttonId != expected.GetId()) {
        // A mistake clears the current stage alone and replays it; finished stages stay finished.
        ResetCurrentPatternSequence();
        StartDisplay(ShowStage(false));
        PlayHaptic(haptics::HapticType::Failure);
        TaskSound::Play("Sounds/SFX/SFX_Wrong");
        return;
    }
    // Each correct press reveals its slot again, so the player rebuilds the sequence on screen.
    if (static_cast<size_t>(currentPositionInPattern) < sequenceItems.size())
        if (auto* item = sequenceItems[static_cast<size_t>(currentPositionInPattern)].Get()) item->Show(0);
    expected.SetIsCompleted(true);
    if (auto* vfx = vFXParent.Get())
        for (auto* child : vfx->Children()) {
            // Switching off and on makes an effect that is already active start over on each
            // correct press.
            child->GetGameObject().SetActive(false);
            child->GetGameObject().SetActive(true);
        }
    ++currentPositionInPattern;
    PlayHaptic(haptics::HapticType::LightImpact);
    for (const auto& p : stage)
        if (!p.GetIsCompleted()) return;
    // Stage k is stored at index k - 1, so the flag has to be set before currentPattern moves on.
    patternToIsCompleted[static_cast<size_t>(currentPattern - 1)] = true;
    currentPositionInPattern = 0;
    ++currentPattern;
    for (bool done : patternToIsCompleted)
        if (!done) {
            StartDisplay(ShowStage(true));
            return;
        }
    // currentPattern is now one past the last stage, where Stage() would read out of range. The
    // isCompleted test at the top of CheckPattern keeps later presses from getting there.
    isCompleted = true;
    CompletedTask();
}

void PatternTextWidget::ResetCurrentPatternSequence() {
    // The range test covers a call before any stages exist and one after the last stage, when
    // currentPattern exceeds their number.
    if (!idToPattern.empty() && currentPattern >= 1 && currentPattern <= static_cast<int>(idToPattern.size()))
        for (auto& p : Stage()) p.SetIsCompleted(false);
    currentPositionInPattern = 0;
}
