/*
 * Registers the builders of the task widgets and of the developer bench with the engine. Register
 * adds the bench button itself, passes the engine on to each family of tasks, and adds the bench
 * scene, with a console command in developer builds. The bench refers to its button by template
 * path, so both sides must use kBenchButton.
 */
#include "tasks/TaskTemplates.h"

#include "minigames/MinigameTemplates.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/Layout.h"
#include "tasks/click/ClickTemplates.h"
#include "tasks/hold/HoldTemplates.h"
#include "tasks/pattern/PatternTemplates.h"
#include "tasks/sabotage/SabotageTemplates.h"
#include "tasks/slide/SlideTemplates.h"
#include "tasks/TestTaskLocal.h"
#include "tasks/TestTaskLocalFilters.h"

namespace TaskTemplates {

namespace {

// Keeps a template that already exists under the path, which lets Register run more than once on
// the same engine.
void Add(engine::Engine& e, const char* path, engine::Engine::TemplateBuilder builder) {
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(builder));
}

// Lays out the bench as a full-screen canvas with a grid of buttons on the left and a row of
// filters above. The filters get a reference to the bench, so the bench component has to be added
// first.
void BuildBench(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("TestTaskLocal", nullptr);
    auto* rt = root->AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::GraphicRaycaster>();
    layout::FilledRect(root->GetTransform(), "Background", {0, 0}, {4000, 4000}, {0.1f, 0.1f, 0.13f, 1});
    auto& column = layout::Centred(root->GetTransform(), "Container", {-700, 0}, {420, 1040});
    auto* grid = column.GetGameObject().AddComponent<ui::GridLayoutGroup>();
    // Two cells and their gap take 200 + 8 + 200 = 408 of the column's 420. A height of 1040 holds
    // 30 rows, since 30 * 30 + 29 * 4 = 1016, which makes 60 buttons before the grid runs past its
    // rect.
    grid->cellSize = {200, 30};
    grid->spacing = {8, 4};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto* bench = root->AddComponent<TestTaskLocal>();
    bench->buttonObject = kBenchButton;
    bench->container = engine::Ref<ui::RectTransform>(&column);
    // The map filters: a row above the list.
    auto& row = layout::Centred(root->GetTransform(), "Filters", {0, 500}, {1200, 30});
    auto* across = row.GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    across->spacing = 8;
    // The row only positions its children and leaves their size alone, so the width and height of
    // the button template decide how they look here.
    across->childControlWidth = false;
    across->childForceExpandWidth = false;
    across->childControlHeight = false;
    auto* filters = root->AddComponent<TestTaskLocalFilters>();
    filters->bench = engine::Ref<TestTaskLocal>(bench);
    filters->container = engine::Ref<ui::RectTransform>(&row);
    filters->buttonObject = kBenchButton;
}

}  // namespace

void Register(engine::Engine& e) {
    Add(e, kBenchButton, [](engine::GameObject& root) {
        auto* rt = root.AddComponent<ui::RectTransform>();
        // The same size as the bench grid's cells, so buttons look alike in the grid and in the
        // filter row.
        rt->SetSizeDelta({200, 30});
        auto& image = *root.AddComponent<ui::Image>();
        image.color = {0.25f, 0.3f, 0.42f, 1};
        auto* button = root.AddComponent<ui::Button>();
        button->targetGraphic = engine::Ref<ui::Graphic>(&image);
        layout::Label(root.GetTransform(), "Label", {0, 0}, {200, 30}, 16, engine::Color::White(), "");
    });
    ClickTemplates::Register(e);
    HoldTemplates::Register(e);
    SlideTemplates::Register(e);
    PatternTemplates::Register(e);
    SabotageTemplates::Register(e);
    // Scenes need their own check, as Add covers templates only.
    if (!e.HasScene(kBenchScene)) e.RegisterScene(kBenchScene, BuildBench);
    // Developer builds open the bench from the console.
    if (e.IsDevelopmentBuild()) {
        auto& console = console::DeveloperConsole::Of(e);
        if (!console.Has(kBenchCommand))
            console.Register({kBenchCommand,
                              "Opens the task bench: every mini-game on its own",
                              {},
                              [&e](const std::vector<std::string>&) {
                                  // The engine is captured by reference, so it must live for as
                                  // long as the command can be run.
                                  e.LoadScene(kBenchScene);
                                  return std::string();
                              }});
    }
    MinigameTemplates::Register(e);
}

}  // namespace TaskTemplates
