/*
 * Runs the unlock pattern step: the player presses the start node and traces a path that must
 * match a randomly chosen stored pattern. Opening loads the pattern, marks its ends, draws the
 * hint line and listens for a press on the start node. That press begins a trace, the frame update
 * extends it while the pointer is held, and the release compares the visited indices with the
 * pattern. The selected nodes, their indices and the input line grow together and are cleared
 * together after a failure or on the next opening.
 */
#include "minigames/unlockpattern/UnlockPatternTaskWidget.h"

#include "minigames/pieces/RepairHold.h"
#include "core/HapticsService.h"
#include "core/Logger.h"
#include "core/audio/AudioManager.h"
#include "minigames/unlockpattern/UnlockPatternResource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UITweens.h"

namespace unlock_pattern {

engine::Vector2 AnchoredOf(const HUDUnlockPatternNode& node) {
    const ui::RectTransform* rt = node.GetRect();
    return rt ? rt->AnchoredPosition() : engine::Vector2{};
}

void PlayEffect(const char* path) {
    if (auto* sound = AudioManager::Instance()) sound->Play(path, AudioType::Effect);
}

}  // namespace unlock_pattern

// Gives null for a negative index, one past the board or a node that no longer exists, so callers
// need just one test.
HUDUnlockPatternNode* UnlockPatternTaskWidget::NodeAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return nullptr;
    return nodes[static_cast<size_t>(index)].Get();
}

// Non-null only when the whole pattern is valid, not merely its first entry.
HUDUnlockPatternNode* UnlockPatternTaskWidget::StartNode() const {
    return HasValidPattern() ? NodeAt(unlockPattern->pattern.front()) : nullptr;
}

HUDUnlockPatternNode* UnlockPatternTaskWidget::EndNode() const {
    return HasValidPattern() ? NodeAt(unlockPattern->pattern.back()) : nullptr;
}

bool UnlockPatternTaskWidget::HasValidPattern() const {
    // The empty test also protects front() and back() in StartNode and EndNode.
    if (!unlockPattern || unlockPattern->pattern.empty()) return false;
    // Every entry must name a node of the board.
    for (int index : unlockPattern->pattern)
        if (!NodeAt(index)) return false;
    return true;
}

bool UnlockPatternTaskWidget::HasValidNodes() const { return !nodes.empty(); }

void UnlockPatternTaskWidget::OnSetup() {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (auto* node = nodes[i].Get()) {
            // A node's index is its place in the list, the same numbering the stored patterns use.
            // Reordering the list changes what the patterns mean.
            node->SetNodeIndex(static_cast<int>(i));
            node->Init();
        }
    if (auto* hint = solutionRenderer.Get())
        solutionBreathAnim =
            engine::Ref<AlphaBreathingSequence>(hint->GetGameObject().GetComponent<AlphaBreathingSequence>());
    isInitialized = true;
}

void UnlockPatternTaskWidget::SetBreathValues() {
    if (auto* breath = solutionBreathAnim.Get()) {
        breath->SetIniDelay(initPathDelay);
        breath->SetPatheDelay(loopPathDelay);
        breath->SetBeathSpeed(breathPathSpeed);
    }
}

void UnlockPatternTaskWidget::ClearInputLine() {
    if (auto* line = inputConectionRenderer.Get()) {
        // Two points are the resting shape: the first becomes the start node and the last follows
        // the pointer.
        line->SetPoints({engine::Vector2{}, engine::Vector2{}});
        line->GetGameObject().SetActive(false);
    }
}

void UnlockPatternTaskWidget::OnOpen() {
    LocalTaskSabotageWidget::OnOpen();
    if (!isInitialized) Init();
    SetBreathValues();

    // Emptied before the kill, so the callback of the old animation finds nothing to clear.
    if (auto running = std::move(loadingLabelAnimation)) running->Kill(true);
    if (auto* label = loadingLabel.Get()) {
        // Three fades share the total time equally: if delay and speed add up to 3, each fade
        // takes 1 second. The label goes out, in and out again, and ends invisible.
        const float d = (initPathDelay + breathPathSpeed) / 3;
        label->SetAlpha(1);
        auto seq = tween::NewSequence();
        seq->Append(ui::FadeTo(label, 0, d));
        seq->Append(ui::FadeTo(label, 1, d));
        seq->Append(ui::FadeTo(label, 0, d));
        engine::Ref<UnlockPatternTaskWidget> self(this);
        seq->OnKill([self, raw = seq.get()] {
            if (auto* w = self.Get(); w && w->loadingLabelAnimation.get() == raw) w->loadingLabelAnimation.reset();
        });
        loadingLabelAnimation = seq;
    }

    const int n = GetEngine().GetRandom().Range(1, kPatternCount + 1);
    std::string why;
    unlockPattern = UnlockPatternResource::Load(GetEngine().GetResources(), n, &why);
    // A failed load is only logged; unlockPattern stays empty, so StartNode returns null and no
    // trace can begin.
    if (!unlockPattern) Logger::Warning("Unlock pattern not loaded: {0}", why);

    // The blocks guarded by this flag dereference StartNode, EndNode and NodeAt without a test, so
    // Ready must be true only for a valid pattern.
    const bool ready = Ready();
    if (ready) {
        // The last opening may have marked other nodes, so the marks are cleared before the new
        // ends get theirs.
        for (auto& ref : nodes)
            if (auto* node = ref.Get()) {
                node->ToggleLockedLockObj(false);
                node->ToggleUnLockedLockObj(false);
                node->ToggleNodeSignaler(false);
            }
        StartNode()->ToggleLockedLockObj(true);
        StartNode()->ToggleNodeSignaler(true);
        EndNode()->ToggleUnLockedLockObj(true);
        EndNode()->ToggleNodeSignaler(true);
    }

    // Stopped even if no new hint can be drawn, so an old animation does not run on.
    if (auto* breath = solutionBreathAnim.Get()) breath->TryStopSequence();
    if (auto* hint = solutionRenderer.Get(); hint && ready) {
        std::vector<engine::Vector2> points;
        for (int index : unlockPattern->pattern) points.push_back(unlock_pattern::AnchoredOf(*NodeAt(index)));
        hint->SetPoints(std::move(points));
        SetBreathValues();
        if (auto* breath = solutionBreathAnim.Get()) {
            breath->ResetAlpha();
            breath->StartSequence();
        }
    }

    selectedNodes.clear();
    selectedNodesIndex.clear();
    isSelectingPattern = false;
    // Must precede the OnNodeReached calls below, which would otherwise be undone for the start
    // and end nodes.
    for (auto& ref : nodes)
        if (auto* node = ref.Get()) node->ResetNode();
    ClearInputLine();

    if (ready) {
        HUDUnlockPatternNode* start = StartNode();
        // The start node changes with the pattern. A listener left on the old one would let it
        // begin a trace, or begin it twice if the same node is drawn again.
        if (auto* old = listenedNode_.Get(); old && startListener_ >= 0)
            old->OnNodeClicked.RemoveListener(startListener_);
        engine::Ref<UnlockPatternTaskWidget> self(this);
        startListener_ = start->OnNodeClicked.AddListener([self] {
            if (auto* w = self.Get()) w->OnStartNodeClicked();
        });
        listenedNode_ = engine::Ref<HUDUnlockPatternNode>(start);
        start->OnNodeReached();
        // The end only looks reached; it is not in selectedNodes, so the trace can still pick it
        // up.
        EndNode()->OnNodeReached();
    }
}

// Begins a trace: shows the line, pins its first point to the start node and records that node as
// the first selection. From here OnUpdate takes over.
void UnlockPatternTaskWidget::OnStartNodeClicked() {
    HUDUnlockPatternNode* start = StartNode();
    if (!start) return;
    start->OnNodeReached();
    if (auto* line = inputConectionRenderer.Get()) {
        line->GetGameObject().SetActive(true);
        auto points = line->points;
        if (points.empty()) points.resize(2);
        points.front() = unlock_pattern::AnchoredOf(*start);
        line->SetPoints(std::move(points));
    }
    selectedNodes.emplace_back(start);
    selectedNodesIndex.push_back(start->GetNodeIndex());
    isSelectingPattern = true;
}

bool UnlockPatternTaskWidget::IsSelected(const HUDUnlockPatternNode* node) const {
    for (const auto& s : selectedNodes)
        if (s.Get() == node) return true;
    return false;
}

void UnlockPatternTaskWidget::OnUpdate() {
    LocalTaskSabotageWidget::OnUpdate();
    if (!isSelectingPattern) return;
    const auto& in = input::Input::Current();
    // Mouse and touch both count as holding; the first frame with neither judges the trace.
    if (in.GetMouseButton(0) || in.TouchCount() > 0)
        DragStep();
    else
        ReleaseStep();
}

// Moves the line's free end to the pointer, then adds at most one newly reached node. Selected
// nodes are skipped, so resting on one does not add it again.
void UnlockPatternTaskWidget::DragStep() {
    ui::UILineRenderer* line = inputConectionRenderer.Get();
    const auto* self = GetGameObject().GetComponent<ui::RectTransform>();
    engine::Vector2 local;
    if (line && self && !line->points.empty() &&
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*self, input::Input::Current().MousePosition(),
                                                                     nullptr, &local))
        line->points.back() = local;

    HUDUnlockPatternNode* added = nullptr;
    for (auto& ref : nodes) {
        HUDUnlockPatternNode* node = ref.Get();
        if (!node || IsSelected(node) || !node->ReachedNode()) continue;
        node->OnNodeReached();
        selectedNodes.emplace_back(node);
        selectedNodesIndex.push_back(node->GetNodeIndex());
        added = node;
        break;
    }
    if (!added) return;
    if (line) {
        auto points = line->points;
        if (points.empty()) points.resize(1);
        // Copies the free end, then overwrites the older copy with the node. With start S, pointer
        // P and node A, [S, P] becomes [S, P, P] and then [S, A, P].
        points.push_back(points.back());
        points[points.size() - 2] = unlock_pattern::AnchoredOf(*added);
        line->SetPoints(std::move(points));
    }
    unlock_pattern::PlayEffect(kNodeSound);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void UnlockPatternTaskWidget::ReleaseStep() {
    isSelectingPattern = false;
    // Folds the free end back onto the last node, so [S, A, P] becomes [S, A, A] and no loose
    // segment remains.
    if (auto* line = inputConectionRenderer.Get(); line && line->points.size() >= 2)
        line->points.back() = line->points[line->points.size() - 2];

    // Equal lengths are required first, which keeps the indexing below in range. Order counts too:
    // 2, 1, 0 does not match 0, 1, 2.
    bool correct =
        HasValidPattern() && !selectedNodes.empty() && selectedNodesIndex.size() == unlockPattern->pattern.size();
    for (size_t i = 0; correct && i < selectedNodesIndex.size(); ++i)
        correct = selectedNodesIndex[i] == unlockPattern->pattern[i];

    if (correct) {
        for (auto& ref : selectedNodes)
            if (auto* node = ref.Get()) node->OnPatternCorrect();
        RepairHold::HoldOrComplete(*this);
        unlock_pattern::PlayEffect(kSuccessSound);
        // Returning here keeps the solved trace on screen; its selection is cleared by the next
        // opening.
        return;
    }
    const HUDUnlockPatternNode* start = StartNode();
    const HUDUnlockPatternNode* end = EndNode();
    for (auto& ref : selectedNodes)
        if (auto* node = ref.Get()) node->OnPatternIncorrect(node != start && node != end);
    ClearInputLine();
    selectedNodes.clear();
    selectedNodesIndex.clear();
    unlock_pattern::PlayEffect(kFailSound);
}

void UnlockPatternTaskWidget::OnClose() {
    LocalTaskSabotageWidget::OnClose();
    isSelectingPattern = false;
    if (auto* breath = solutionBreathAnim.Get()) breath->TryStopSequence();
    // Removed on closing so that a press on the node cannot start a trace while the widget is
    // closed.
    if (auto* node = listenedNode_.Get(); node && startListener_ >= 0)
        node->OnNodeClicked.RemoveListener(startListener_);
    listenedNode_ = {};
    startListener_ = -1;
}

void UnlockPatternTaskWidget::OnDestroy() {
    // Repeats the removal for a widget destroyed without being closed; after OnClose the reference
    // is empty and this does nothing.
    if (auto* node = listenedNode_.Get(); node && startListener_ >= 0)
        node->OnNodeClicked.RemoveListener(startListener_);
    startListener_ = -1;
    if (auto running = std::move(loadingLabelAnimation)) running->Kill(false);
    LocalTaskSabotageWidget::OnDestroy();
}
