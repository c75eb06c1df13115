/*
 * Builds the bacteria merging panel in code and registers the builder under its template name.
 * Register hands BuildBacteriumMerge to the engine, and the builder fills the root object it is
 * given: a dish with four walls, eight start places and six bacteria in three pairs, each with
 * sprites, body and collider. It only sets things up; BacteriumMergeTaskWidget later finds the
 * bacteria under trunk and the places under spawnVolume, so whatever sits there joins the game.
 */
#include "minigames/bacteria/BacteriaTemplates.h"

#include <cmath>
#include <string>

#include "minigames/bacteria/BacteriumMergeTaskWidget.h"
#include "minigames/pieces/ShapeSprite.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace BacteriaTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;

constexpr engine::Vector2 kDish{760, 560};
constexpr float kWall = 40;
constexpr int kBacteriumSide = 96;
constexpr float kRadius = 40;

// Full bounce and no friction, as on the bacteria below, so that a contact takes no speed away.
void Wall(ui::RectTransform& dish, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    auto& wall = Centred(dish, name, at, size);
    auto* collider = wall.GetGameObject().AddComponent<physics::BoxCollider2D>();
    collider->size = size;
    collider->friction = 0;
    collider->bounciness = 1;
}

struct Pair {
    render::Pixel ink;
    int lobes;
};

// The edge swings between 0.7 and 1.0 times r as the angle turns. With r 0.8 and 3 lobes it
// reaches 0.8 at 0 degrees and 0.56 at 60. A whole number of lobes makes the outline close where
// atan2 jumps from pi to -pi.
bool Blob(float u, float v, int lobes, float r) {
    const float d = std::sqrt(u * u + v * v), a = std::atan2(v, u);
    return d < r * (0.85f + 0.15f * std::cos(static_cast<float>(lobes) * a));
}

void BuildBacteriumMerge(engine::GameObject& root) {
    auto& panel = MakeRoot(root, kPanelSize, {0.12f, 0.15f, 0.17f, 1});
    PanelText(panel, "Title", {0, 340}, {900, 60}, "minigame_title_merge_bacteria", 40);
    auto& dishImage = FilledRect(panel, "Dish", {0, -30}, kDish, {0.72f, 0.82f, 0.78f, 1});
    dishImage.raycastTarget = false;
    auto& dish = *dishImage.GetRectTransform();
    // The walls lie outside the dish with their inner faces on its edge: the top one is centred at
    // y 300 and 40 high, so it starts at 280. Top and bottom are 80 wider than the dish to close
    // the corners.
    Wall(dish, "WallTop", {0, kDish.y / 2 + kWall / 2}, {kDish.x + 2 * kWall, kWall});
    Wall(dish, "WallBottom", {0, -kDish.y / 2 - kWall / 2}, {kDish.x + 2 * kWall, kWall});
    Wall(dish, "WallLeft", {-kDish.x / 2 - kWall / 2, 0}, {kWall, kDish.y});
    Wall(dish, "WallRight", {kDish.x / 2 + kWall / 2, 0}, {kWall, kDish.y});
    auto& volume = Centred(dish, "SpawnVolume", {0, 0}, kDish);
    // Eight places for six bacteria, so two stay empty in each deal.
    const engine::Vector2 places[] = {{-260, 160}, {0, 170},    {260, 150}, {-250, -150},
                                      {10, -170},  {250, -160}, {-120, 10}, {130, 0}};
    int n = 0;
    for (auto p : places) Centred(volume, "Place" + std::to_string(n++), p, {10, 10});
    auto& trunk = Centred(dish, "Trunk", {0, 0}, kDish);

    auto* w = root.AddComponent<BacteriumMergeTaskWidget>();
    const Pair pairs[] = {{{90, 170, 90, 255}, 3}, {{200, 120, 220, 255}, 5}, {{240, 170, 60, 255}, 4}};
    for (int i = 0; i < 6; ++i) {
        // Integer division makes neighbours twins: 0 and 1 take row 0, 2 and 3 row 1, 4 and 5 row
        // 2. The same quotient becomes the id by which the widget finds the twin.
        const Pair& pair = pairs[i / 2];
        const float r = 0.8f;
        auto& image = FilledRect(trunk, "Bacterium" + std::to_string(i), {0, 0}, {kBacteriumSide, kBacteriumSide},
                                 Color::White());
        auto* body = image.GetGameObject().AddComponent<physics::Rigidbody2D>();
        body->gravityScale = 0;
        body->linearDamping = 0;
        auto* collider = image.GetGameObject().AddComponent<physics::CircleCollider2D>();
        collider->radius = kRadius;
        collider->friction = 0;
        collider->bounciness = 1;
        // Added after the image and the body because HUDBacterium::OnCreate looks both up on this
        // object.
        auto* b = image.GetGameObject().AddComponent<HUDBacterium>();
        b->id = static_cast<uint8_t>(i / 2);
        const int lobes = pair.lobes;
        b->unmergedImage = ShapeSprite::Make("Bacterium", kBacteriumSide, pair.ink,
                                             [lobes, r](float u, float v) { return Blob(u, v, lobes, r); });
        b->mergedImage = ShapeSprite::Make("Merged", kBacteriumSide, pair.ink, [lobes](float u, float v) {
            return Blob(u + 0.35f, v, lobes, 0.6f) || Blob(u - 0.35f, v, lobes, 0.6f);
        });
        b->badMergedImage =
            ShapeSprite::Make("BadMerged", kBacteriumSide, {200, 60, 60, 255}, [lobes](float u, float v) {
                return Blob(u + 0.3f, v + 0.1f, lobes + 2, 0.6f) || Blob(u - 0.35f, v - 0.1f, lobes, 0.55f);
            });
        image.sprite = b->unmergedImage;
    }
    w->trunk = engine::Ref<engine::Transform>(&static_cast<engine::Transform&>(trunk));
    w->spawnVolume = engine::Ref<ui::RectTransform>(&volume);
    // Compared with a squared distance, so this means 60 units.
    w->minimumDistanceToSnap = 60 * 60;
    w->badMergedChance = 0.3f;
}

}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate(kBacteriumMerge)) return;
    e.RegisterTemplate(kBacteriumMerge, BuildBacteriumMerge);
}

}  // namespace BacteriaTemplates
