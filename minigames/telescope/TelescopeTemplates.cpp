/*
 * Builds the telescope panel and its asteroids from code and registers them as templates under
 * their paths. Register stores the builders, and Build or Asteroid fills an empty object when a
 * template is used. The child names SpaceShip, PropulsionVFX, SpaceShipImage, ViewportContent and
 * GameProgressBar are the ones the widget and the ship search for, so a rename has to be made on
 * both sides.
 */
#include "minigames/telescope/TelescopeTemplates.h"

#include <string>

#include "minigames/telescope/TelescopeTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/CanvasGroup.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/TaskPointerRelay.h"

namespace TelescopeTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

constexpr engine::Vector2 kViewport{900, 500};

void Asteroid(engine::GameObject& root, float size, engine::Color color) {
    auto* rt = root.AddComponent<ui::RectTransform>();
    // Anchored on the right edge of the view: they come in from there.
    rt->SetAnchors({1, 0.5f}, {1, 0.5f});
    rt->SetSizeDelta({size, size});
    auto* image = root.AddComponent<ui::Image>();
    image->color = color;
    image->raycastTarget = false;
    auto* rb = root.AddComponent<physics::Rigidbody2D>();
    // With no gravity the asteroid keeps to the line of its first push.
    rb->gravityScale = 0;
    rb->mass = 0.2f;
    root.AddComponent<physics::CircleCollider2D>()->radius = size / 2;
    // Added last, so the body and the rect its methods look up are already on the object.
    root.AddComponent<HUDTelescopeAsteroid>();
}

void Build(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_keep_ship_in_sight", 40);
    auto& lens = FilledRect(panel, "Lens", {0, 10}, kViewport + engine::Vector2{30, 30}, {0.05f, 0.05f, 0.07f, 1});
    lens.raycastTarget = false;
    auto& view =
        FilledRect(lens.GetGameObject().GetTransform(), "ViewportContent", {0, 0}, kViewport, {0.02f, 0.03f, 0.08f, 1});
    // The whole view is the tap control.
    auto* tap = view.GetGameObject().AddComponent<TaskPointerRelay>();
    for (int i = 0; i < 14; ++i) {
        // The remainders scatter the stars in a fixed pattern inside the view: star 7 gets 959 %
        // 880 - 440 = -361 and 497 % 480 - 240 = -223.
        const float x = static_cast<float>((i * 137) % 880) - 440, y = static_cast<float>((i * 71) % 480) - 240;
        FilledRect(view.GetGameObject().GetTransform(), "Star" + std::to_string(i), {x, y}, {4, 4}, {1, 1, 1, 0.7f})
            .raycastTarget = false;
    }
    auto& ship = Centred(view.GetGameObject().GetTransform(), "SpaceShip", {-250, 0}, {70, 44});
    auto& shipT = ship.GetGameObject().GetTransform();
    auto& flame = FilledRect(shipT, "PropulsionVFX", {-45, 0}, {0, 18}, {1, 0.6f, 0.15f, 1});
    flame.raycastTarget = false;
    // The pivot on the right edge makes the flame grow to the left, away from the hull, when the
    // ship widens it from 0.
    flame.GetRectTransform()->SetPivot({1, 0.5f});
    FilledRect(shipT, "SpaceShipImage", {0, 0}, {70, 44}, {0.8f, 0.85f, 0.95f, 1}).raycastTarget = false;
    FilledRect(shipT, "Cockpit", {18, 6}, {18, 14}, {0.3f, 0.7f, 1, 1}).raycastTarget = false;
    ship.GetGameObject().AddComponent<ui::CanvasGroup>();
    auto* rb = ship.GetGameObject().AddComponent<physics::Rigidbody2D>();
    rb->gravityScale = 60;
    rb->mass = 0.2f;
    auto* box = ship.GetGameObject().AddComponent<physics::BoxCollider2D>();
    // The box is smaller than the 70 by 44 picture by 5 units at each side and 4 at top and
    // bottom, so a slight graze is no crash.
    box->size = {60, 36};
    box->isTrigger = true;
    auto* s = ship.GetGameObject().AddComponent<HUDTelescopeSpaceShip>();
    s->collisionSound = "Spaceship/SFX_TelescopeCrash";
    s->spawnSound = "Spaceship/SFX_TelescopeSpawn";
    s->completedSound = "Spaceship/SFX_TelescopeCompleted";
    // This is a full path, as the ship plays it directly; the three names above get their folder
    // added by PlayMinigameSound.
    s->engineSound = "Sounds/SFX/Minigames/Spaceship/SFX_TelescopeEngineLoop";
    engine::Ref<HUDTelescopeSpaceShip> shipRef(s);
    tap->onPress = [shipRef] {
        if (auto* x = shipRef.Get()) x->OnTriggerJump();
    };
    FilledRect(panel, "ProgressBack", {0, -300}, {700, 30}, {0.08f, 0.09f, 0.12f, 1}).raycastTarget = false;
    auto& bar = FilledRect(panel, "GameProgressBar", {0, -300}, {700, 30}, {0.3f, 0.7f, 1, 1});
    bar.raycastTarget = false;
    // The filled type lets the fill amount set the visible part: 0.5 shows the left 350 of 700
    // units.
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    bar.fillOrigin = ui::Image::OriginLeft;
    // The widget comes after the whole tree, so the children its OnSetup searches for exist.
    root.AddComponent<TelescopeTaskWidget>();
}

}  // namespace

void Register(engine::Engine& e) {
    // One tone per asteroid kind: the loop below indexes this array up to kAsteroidKinds, so
    // raising that count needs more tones here.
    const engine::Color tones[] = {{0.5f, 0.42f, 0.35f, 1},
                                   {0.45f, 0.45f, 0.5f, 1},
                                   {0.55f, 0.4f, 0.3f, 1},
                                   {0.4f, 0.38f, 0.36f, 1},
                                   {0.6f, 0.5f, 0.4f, 1}};
    for (int i = 0; i < TelescopeTaskWidget::kAsteroidKinds; ++i) {
        const std::string path = TelescopeTaskWidget::kAsteroid + std::to_string(i);
        // Sizes run from 44 for kind 0 to 76 for kind 4.
        const float size = 44.0f + 8.0f * static_cast<float>(i);
        const engine::Color c = tones[i];
        // Size and colour are captured by value because the builder runs after these locals are
        // gone. A path already registered keeps its template.
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, [size, c](engine::GameObject& g) { Asteroid(g, size, c); });
    }
    if (!e.HasTemplate(kTelescope)) e.RegisterTemplate(kTelescope, Build);
}

}  // namespace TelescopeTemplates
