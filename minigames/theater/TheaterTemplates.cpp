/*
 * Builds the props mini-game's object tree and registers it with the engine as a task template. A
 * table of creatures drives the build: a row yields a picture parked above the stage and a
 * draggable prop below it, both given the same item type. Once the tree stands, the task widget is
 * added to the root and handed references to the stage spot, the two containers and the hit
 * effect.
 */
#include "minigames/theater/TheaterTemplates.h"

#include <string>

#include "minigames/theater/TheaterTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace TheaterTemplates {

namespace {
using engine::Vector2;
using namespace layout;
using namespace taskpanel;

// One picture and prop pair. Both are built from the same row, so they share the type and the tint
// and differ in object name and caption.
struct Creature {
    TheaterItemType type;
    const char* picture;
    const char* prop;
    engine::Color color;
    const char* pictureKey;  // the picture's caption
    const char* propKey;     // the prop's caption
};
// Row order is the left to right order of the props, and the spacing used in Register centres
// exactly four rows.
constexpr Creature kCreatures[] = {
    {TheaterItemType::Ghost,
     "Ghost",
     "Sheet",
     {0.92f, 0.92f, 0.98f, 1},
     "minigame_theater_ghost",
     "minigame_theater_ghost_prop"},
    {TheaterItemType::Bat, "Bat", "Wings", {0.45f, 0.3f, 0.6f, 1}, "minigame_theater_bat", "minigame_theater_bat_prop"},
    {TheaterItemType::Wolf,
     "Wolf",
     "Mask",
     {0.55f, 0.45f, 0.35f, 1},
     "minigame_theater_wolf",
     "minigame_theater_wolf_prop"},
    {TheaterItemType::Zombie,
     "Zombie",
     "Hands",
     {0.4f, 0.7f, 0.35f, 1},
     "minigame_theater_zombie",
     "minigame_theater_zombie_prop"},
};
// Shared centre of the stage backdrop, the presented spot and the hit flash, and the x of the
// waiting pictures. The curtain has its own position and does not follow it.
constexpr Vector2 kStage{0, 110};
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    // A repeated call leaves the registered template alone.
    if (e.HasTemplate(path)) return;
    e.RegisterTemplate(path, [](engine::GameObject& root) {
        auto& panel = MakeRoot(root);
        FilledRect(panel, "Curtain", {0, 100}, {700, 330}, {0.45f, 0.08f, 0.1f, 1}).raycastTarget = false;
        FilledRect(panel, "Stage", kStage, {300, 300}, {0.2f, 0.12f, 0.08f, 1}).raycastTarget = false;
        // Pictures and stage spot share the panel's frame, so an anchored position means the same in both.
        auto& stage = Centred(panel, "PresentedPosition", kStage, {20, 20});
        auto& pictures = Centred(panel, "PresentedContainer", {0, 0}, kPanelSize);
        // Created after the pictures container, so props draw in front of a picture when they
        // overlap.
        auto& props = Centred(panel, "DraggeablesContainer", {0, 0}, kPanelSize);
        int i = 0;
        for (const Creature& c : kCreatures) {
            // Waiting above the screen until presented.
            auto& picture = FilledRect(pictures, c.picture, {kStage.x, 700}, {240, 240}, c.color);
            // Pictures ignore the pointer, so one on stage cannot block a grab of a prop.
            picture.raycastTarget = false;
            PanelText(picture.GetGameObject().GetTransform(), "Label", {0, 0}, {240, 60}, c.pictureKey, 40,
                      {0.1f, 0.1f, 0.1f, 1});
            picture.GetGameObject().AddComponent<ui::CanvasGroup>();
            picture.GetGameObject().AddComponent<HUDTheaterItem>()->type = c.type;

            // Slots are 220 apart: i = 0, 1, 2, 3 gives x = -330, -110, 110, 330. Props are 150
            // wide, which leaves gaps of 70. A fifth row would land at 550 and break the symmetry,
            // so change the start value along with the table.
            const float x = -330.0f + 220.0f * static_cast<float>(i++);
            auto& prop = FilledRect(props, std::string(c.prop), {x, -260}, {150, 110}, c.color);
            PanelText(prop.GetGameObject().GetTransform(), "Label", {0, 0}, {150, 100}, c.propKey, 26,
                      {0.1f, 0.1f, 0.1f, 1});
            prop.GetGameObject().AddComponent<ui::CanvasGroup>();
            prop.GetGameObject().AddComponent<HUDTheaterItem>()->type = c.type;
            auto* drag = prop.GetGameObject().AddComponent<HUDDraggeableItem>();
            drag->snapToPosition = true;
            drag->animateGrab = true;
        }
        auto& hit = FilledRect(panel, "HitVFX", kStage, {320, 320}, {1, 0.95f, 0.6f, 0.35f});
        hit.raycastTarget = false;
        // Starts hidden; the widget gets the object itself through hitVFX, so it can be switched
        // on later.
        hit.GetGameObject().SetActive(false);
        // Drawn last: a picture sliding in from above passes under it.
        PanelText(panel, "Title", {0, 330}, {1000, 60}, "minigame_title_theater_props", 36);
        auto* w = root.AddComponent<TheaterTaskWidget>();
        w->presentedPosition = engine::Ref<ui::RectTransform>(&stage);
        w->draggeablesContainer = engine::Ref<engine::Transform>(&props);
        w->presentedContainer = engine::Ref<engine::Transform>(&pictures);
        w->hitVFX = engine::Ref<engine::GameObject>(&hit.GetGameObject());
    });
}

}  // namespace TheaterTemplates
