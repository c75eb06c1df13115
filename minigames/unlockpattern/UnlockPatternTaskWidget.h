#pragma once
// Trace the unlock pattern: press the locked start node, drag through the pattern's nodes in
// order and release on the open end node. A wrong trace flashes red and clears the line. Opened
// by a repair action it holds the repair; opened by a task step it completes the step.
#include <optional>
#include <vector>

#include "minigames/unlockpattern/HUDUnlockPatternNode.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"
#include "tasks/LocalTaskSabotageWidget.h"
#include "tasks/pattern/PatternPieces.h"
#include "ui/tweens/AlphaBreathingSequence.h"

class UnlockPatternTaskWidget : public LocalTaskSabotageWidget {
public:
    static constexpr const char* kNodeSound = "Sounds/SFX/SFX_KeypadInput";
    static constexpr const char* kSuccessSound = "Sounds/SFX/SFX_KeypadSuccess";
    static constexpr const char* kFailSound = "Sounds/SFX/SFX_KeypadFail";
    static constexpr int kPatternCount = 6;

    float initPathDelay = 2;
    float loopPathDelay = 2;
    float breathPathSpeed = 1.5f;
    std::vector<engine::Ref<HUDUnlockPatternNode>> nodes;
    std::optional<PatternUnlockTemplate> unlockPattern;
    engine::Ref<ui::UILineRenderer> inputConectionRenderer;
    engine::Ref<ui::UILineRenderer> solutionRenderer;
    engine::Ref<ui::Text> loadingLabel;
    bool isSelectingPattern = false;
    bool isInitialized = false;
    std::vector<engine::Ref<HUDUnlockPatternNode>> selectedNodes;
    std::vector<int> selectedNodesIndex;
    engine::Ref<AlphaBreathingSequence> solutionBreathAnim;
    tween::SequencePtr loadingLabelAnimation;

    // A pattern is loaded, is not empty and names only nodes of the board.
    bool HasValidPattern() const;
    bool HasValidNodes() const;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    HUDUnlockPatternNode* NodeAt(int index) const;
    HUDUnlockPatternNode* StartNode() const;
    HUDUnlockPatternNode* EndNode() const;
    bool Ready() const { return HasValidPattern() && HasValidNodes(); }
    void SetBreathValues();
    void ClearInputLine();
    void OnStartNodeClicked();
    void DragStep();
    void ReleaseStep();
    bool IsSelected(const HUDUnlockPatternNode* node) const;

    engine::Ref<HUDUnlockPatternNode> listenedNode_;
    int startListener_ = -1;
};
