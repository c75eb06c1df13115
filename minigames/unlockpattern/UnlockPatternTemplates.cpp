/*
 * Builds the unlock pattern game's object tree in code and registers the builder as a template.
 * Build stacks a title, a reading label and a square board, then puts two line renderers and a
 * grid of nodes on that board. Each node gets its own images and lock markers, while the two state
 * sprites are shared by the whole grid. The task widget is added last, because it is handed
 * references to the parts made before it.
 */
#include "minigames/unlockpattern/UnlockPatternTemplates.h"

#include <memory>
#include <string>

#include "minigames/unlockpattern/UnlockPatternTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace UnlockPatternTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

constexpr int kColumns = 3;
constexpr float kSpacing = 200;
constexpr float kNode = 90;

// Makes a one-pixel sprite of a single colour; the image that shows it gives it its size.
std::shared_ptr<render::Sprite> Solid(render::Pixel p, const char* name) {
    return render::Sprite::FromTexture(std::make_shared<render::Texture>(1, 1, p), name);
}

// The line's rect has the same size and centre as the board, so points given in board coordinates
// fit it unchanged. Raycasts are off so that a line lying across a node does not take the press
// meant for it.
ui::UILineRenderer& AddLine(engine::Transform& parent, const char* name, float thickness, engine::Color color) {
    auto& rect = Centred(parent, name, {0, 0}, {kSpacing * kColumns, kSpacing * kColumns});
    auto* line = rect.GetGameObject().AddComponent<ui::UILineRenderer>();
    line->lineThickness = thickness;
    line->color = color;
    line->raycastTarget = false;
    return *line;
}

void Build(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_unlock_pattern", 40);
    auto& label = PanelText(panel, "LoadingLabel", {0, -330}, {600, 50}, "minigame_unlock_pattern_reading", 30);
    // Lines and nodes share the board's frame, centred on the widget.
    auto& board = Centred(panel, "Board", {0, 0}, {kSpacing * kColumns, kSpacing * kColumns});
    auto& hint = AddLine(board, "SolutionLine", 14, {0.4f, 0.8f, 1, 1});
    // The breathing alpha belongs to the hint line alone; it moves between 0 and 0.45, so the hint
    // stays fainter than the player's line.
    auto* breath = hint.GetGameObject().AddComponent<AlphaBreathingSequence>();
    breath->minValue = 0;
    breath->maxValue = 0.45f;
    auto& input = AddLine(board, "InputLine", 18, {1, 0.85f, 0.3f, 1});
    auto notReached = Solid({70, 80, 100, 255}, "NodeNotReached");
    auto reached = Solid({120, 220, 255, 255}, "NodeReached");
    std::vector<engine::Ref<HUDUnlockPatternNode>> nodes;
    // Nodes are numbered row by row from the top left. Node 0 lies at (-200, 200), node 5 (column
    // 2, row 1) at (200, 0) and node 7 (column 1, row 2) at (0, -200).
    for (int i = 0; i < kColumns * kColumns; ++i) {
        const float x = kSpacing * static_cast<float>(i % kColumns - 1);
        const float y = -kSpacing * static_cast<float>(i / kColumns - 1);
        auto& image = FilledRect(board, "Node" + std::to_string(i), {x, y}, {kNode, kNode}, engine::Color::White());
        auto& t = image.GetGameObject().GetTransform();
        // The signaler is 30 units larger than the node, so it shows as a rim around it. It and
        // both locks ignore raycasts, which leaves the node's own image to receive the pointer.
        auto& signal = FilledRect(t, "Signaler", {0, 0}, {kNode + 30, kNode + 30}, {1, 0.85f, 0.3f, 0.35f});
        signal.raycastTarget = false;
        auto& locked = FilledRect(t, "LockedLock", {0, 0}, {36, 40}, {0.85f, 0.25f, 0.2f, 1});
        locked.raycastTarget = false;
        auto& unlocked = FilledRect(t, "UnlockedLock", {0, 0}, {36, 40}, {0.3f, 0.85f, 0.35f, 1});
        unlocked.raycastTarget = false;
        auto* node = image.GetGameObject().AddComponent<HUDUnlockPatternNode>();
        node->nodeImg = engine::Ref<ui::Image>(&image);
        node->nodeNotReached = notReached;
        node->nodeReached = reached;
        node->lockedLock = engine::Ref<engine::GameObject>(&locked.GetGameObject());
        node->unlockedLock = engine::Ref<engine::GameObject>(&unlocked.GetGameObject());
        node->nodeSignaler = engine::Ref<engine::GameObject>(&signal.GetGameObject());
        nodes.emplace_back(node);
    }
    auto* w = root.AddComponent<UnlockPatternTaskWidget>();
    // The list keeps creation order, so a node's index here is the same number that gave it its
    // grid position.
    w->nodes = std::move(nodes);
    w->solutionRenderer = engine::Ref<ui::UILineRenderer>(&hint);
    w->inputConectionRenderer = engine::Ref<ui::UILineRenderer>(&input);
    w->loadingLabel = engine::Ref<ui::Text>(&label);
}

}  // namespace

// The check makes a repeated call harmless: a template already present is left as it is.
void Register(engine::Engine& e) {
    if (!e.HasTemplate(kUnlockPattern)) e.RegisterTemplate(kUnlockPattern, Build);
}

}  // namespace UnlockPatternTemplates
