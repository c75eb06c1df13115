#pragma once
// Memory games: a random sequence of symbols is shown one after another and hidden; the player
// presses the matching buttons in the same order. Holds the sequence, the timed display, the
// check of each press, the indicator lights and the error handling.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/pattern/PatternPieces.h"

class PatternBaseTaskWidget : public LocalTaskWidget {
public:
    int patternSequence = 4;  // 1 to 4: the length, and the number of symbols drawn from
    engine::Ref<engine::Transform> patternButtonsContainer;
    engine::Ref<engine::Transform> sequenceContainer;
    engine::Ref<HUDLightIndicatorGroup> lightIndicatorManager;
    std::string patternShowUpAudio, patternWrongAudio, sequenceCorrect;

    std::vector<engine::Ref<HUDPatternButtonBase>> patternButtons;
    std::vector<engine::Ref<HUDPatternButtonBase>> sequenceItems;
    std::vector<PatternData> simonSaysPatterns;
    int currentPositionInPattern = 0;
    bool canCheckPattern = false;
    float timeInScreen = 0.8f;
    float showDelay = 0.2f;
    bool isCompleted = false;
    engine::RoutineHandle errorDelay;
    engine::RoutineHandle displayRoutine;

    virtual void CheckPattern(int buttonId);

protected:
    void OnOpen() override;
    void OnDisable() override;

    virtual void InitializePatterns() = 0;
    virtual engine::Routine ShowPattern();
    virtual void ResetCurrentPatternSequence();

    PatternData GetRandomPatternData();
    void StartDisplay(engine::Routine routine);
    void StopDisplay();
    void StopErrorDelay();
};

// The icon variant: the whole sequence at once; a wrong press lights the error lamp, waits and
// replays the same sequence.
class PatternTaskWidget : public PatternBaseTaskWidget {
public:
    std::vector<std::shared_ptr<render::Sprite>> patternSprites;
    std::vector<std::shared_ptr<render::Sprite>> patternItemsSprites;

protected:
    void OnSetup() override;
    void InitializePatterns() override;
};

// The text variant: growing stages (one symbol, then two, up to the full length), each symbol
// with its sound.
class PatternTextWidget : public PatternBaseTaskWidget {
public:
    std::vector<std::string> patternStrings;
    std::vector<std::string> audiosForPatterns;
    engine::Ref<engine::Transform> vFXParent;
    std::vector<std::vector<PatternData>> idToPattern;  // stage k at index k - 1
    std::vector<bool> patternToIsCompleted;
    int currentPattern = 1;
    std::vector<PatternData> simonSaysPattern;

    void CheckPattern(int buttonId) override;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void InitializePatterns() override;
    void ResetCurrentPatternSequence() override;

private:
    engine::Routine ShowStage(bool afterCompletedStage);
    void OnPress(int id);
    std::vector<PatternData>& Stage() { return idToPattern[static_cast<size_t>(currentPattern - 1)]; }
};
