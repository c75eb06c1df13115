/*
 * Registers a builder that lays out a two by two window, a cloth and the task widget that watches
 * the panes. Each pane is a dirt rectangle over a glass one, and fading the dirt uncovers the
 * glass. The panes are collected while they are built and handed to the widget at the end.
 */
#include "minigames/cleanwindows/CleanWindowsTemplates.h"

#include <string>

#include "minigames/cleanwindows/CleanWindowsTaskWidget.h"
#include "minigames/cleanwindows/HUDCleanerTool.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace CleanWindowsTemplates {

namespace {
constexpr engine::Vector2 kPane{300, 230};
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    if (e.HasTemplate(path)) return;
    e.RegisterTemplate(path, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 330}, {1000, 60}, "minigame_title_clean_windows", 38);
        auto& frame = *FilledRect(panel, "WindowFrame", {0, -20}, {700, 560}, {0.4f, 0.3f, 0.22f, 1})
                           .GetGameObject()
                           .GetComponent<ui::RectTransform>();
        std::vector<engine::Ref<HUDCleanableWindow>> panes;
        for (int i = 0; i < 4; ++i) {
            // Even indices go left and the first two go up. Half a pane plus 15 gives 165 and 130,
            // so index 0 sits at (-165, 130) and index 3 at (165, -130), with a gap of 30 between
            // neighbours.
            const engine::Vector2 at{(i % 2 == 0 ? -1.0f : 1.0f) * (kPane.x / 2 + 15),
                                     (i < 2 ? 1.0f : -1.0f) * (kPane.y / 2 + 15)};
            auto& glass = FilledRect(frame, "Glass" + std::to_string(i), at, kPane, {0.62f, 0.82f, 0.95f, 1});
            glass.raycastTarget = false;
            auto& dirt = FilledRect(frame, "Window" + std::to_string(i), at, kPane, {0.42f, 0.36f, 0.24f, 1});
            // The pane fades its dirt and switches off its raycasts through this group.
            dirt.GetGameObject().AddComponent<ui::CanvasGroup>();
            auto* pane = dirt.GetGameObject().AddComponent<HUDCleanableWindow>();
            pane->requiredDragTime = 1.5f;
            panes.emplace_back(pane);
        }
        auto& cloth = FilledRect(panel, "Cloth", {0, -20}, {110, 80}, {0.95f, 0.85f, 0.3f, 1});
        // The cloth stays under the pointer, so as a raycast target it would cover the panes and
        // keep them from getting their enter events.
        cloth.raycastTarget = false;
        auto* tool = cloth.GetGameObject().AddComponent<HUDCleanerTool>();
        tool->canvas = engine::Ref<ui::Canvas>(root.GetComponent<ui::Canvas>());
        // The cloth is bounded by the window frame, not by the whole panel.
        tool->movementBounds = engine::Ref<ui::RectTransform>(&frame);
        auto* w = root.AddComponent<CleanWindowsTaskWidget>();
        w->windows = std::move(panes);
        w->startMovmentSound = "SFX_SortWasteLoop";
    });
}

}  // namespace CleanWindowsTemplates
