/*
 * Builds the console's panel once, then copies the DeveloperConsole's state into it on each
 * update. The component sits on the console object rather than on the panel, so hiding the panel
 * does not stop the updates that show it again.
 */
#include "app/ConsoleView.h"

#include "ui/Layout.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

ConsoleView* ConsoleView::Build(engine::GameObject& console) {
    using namespace layout;
    auto* root = Child(console.GetTransform(), "ConsoleCanvas");
    Stretch(root);
    root->GetGameObject().AddComponent<ui::Canvas>()->sortingOrder = kSortingOrder;
    auto* view = console.AddComponent<ConsoleView>();
    auto* panel = Place(root->GetTransform(), "ConsolePanel", {0.5f, 1}, {0, -190}, {1840, 340});
    // With raycastTarget off the background takes no pointer hits, so they can reach what lies
    // behind it.
    Fill(panel, {0.04f, 0.05f, 0.08f, 0.96f})->raycastTarget = false;
    view->lines = Label(panel->GetTransform(), "Lines", {0, 30}, {1780, 250}, 24, {0.8f, 0.85f, 0.9f, 1});
    view->lines->alignment = ui::TextAnchor::LowerLeft;
    view->typing = Label(panel->GetTransform(), "Typing", {0, -140}, {1780, 40}, 28, {1, 1, 1, 1});
    view->typing->alignment = ui::TextAnchor::MiddleLeft;
    view->panel = &panel->GetGameObject();
    panel->GetGameObject().SetActive(false);
    return view;
}

void ConsoleView::OnUpdate() {
    engine::GameObject* p = panel.Get();
    if (!p) return;
    auto& console = console::DeveloperConsole::Of(engine::Engine::Current());
    if (p->ActiveSelf() != console.IsOpen()) p->SetActive(console.IsOpen());
    if (!console.IsOpen()) return;
    std::string shown;
    // The break goes in front of each line but the first. The label is then touched only if its
    // text differs.
    for (const auto& line : console.Shown()) shown += (shown.empty() ? "" : "\n") + line;
    if (ui::Text* t = lines.Get(); t && t->GetText() != shown) t->SetText(shown);
    const std::string typed = "> " + console.Typing() + "_";
    if (ui::Text* t = typing.Get(); t && t->GetText() != typed) t->SetText(typed);
}
