/*
 * Lays out the scroll search panel in code and registers it as a template. Build creates the
 * target frame, a masked view over a larger content area, the element images, optional spawn
 * points and a crosshair, then adds the widget that runs the step. The elements all start at the
 * origin, because the widget places them at each opening. The widget finds these objects by name,
 * so the names here and in its OnSetup must agree.
 */
#include "minigames/scrollsearch/ScrollSearchTemplates.h"

#include <cmath>
#include <functional>
#include <string>

#include "minigames/pieces/ShapeSprite.h"
#include "minigames/scrollsearch/FindInScollTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectMask2D.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace ScrollSearchTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;

constexpr int kElementSide = 96;
constexpr engine::Vector2 kViewSize{600, 600};
// Three times the view on each side, which leaves 1200 units of travel per axis.
constexpr engine::Vector2 kContentSize{1800, 1800};

// The predicate decides for a point (u, v) whether it gets ink; the shapes below are written
// around (0, 0) and stay within 1 of it.
std::shared_ptr<render::Sprite> Shape(const std::string& name, render::Pixel ink,
                                      const std::function<bool(float, float)>& inside) {
    return ShapeSprite::Make(name, kElementSide, ink, inside);
}

std::vector<std::shared_ptr<render::Sprite>> ElementSprites() {
    return {
        Shape("Coccus", {120, 220, 120, 255}, [](float u, float v) { return u * u + v * v < 0.8f; }),
        Shape("Ring", {240, 200, 80, 255},
              [](float u, float v) { return u * u + v * v < 0.85f && u * u + v * v > 0.35f; }),
        Shape("Rod", {230, 110, 200, 255}, [](float u, float v) { return std::abs(v) < 0.35f && std::abs(u) < 0.9f; }),
        Shape("Diamond", {110, 170, 250, 255}, [](float u, float v) { return std::abs(u) + std::abs(v) < 0.9f; }),
        Shape("Cross", {250, 120, 90, 255},
              [](float u, float v) {
                  return (std::abs(u) < 0.25f || std::abs(v) < 0.25f) && std::abs(u) < 0.9f && std::abs(v) < 0.9f;
              }),
        Shape("Spore", {190, 250, 240, 255},
              [](float u, float v) { return v > -0.8f && std::abs(u) < (0.8f - v) * 0.5f; }),
        Shape("Pair", {250, 250, 150, 255},
              [](float u, float v) {
                  return (u + 0.4f) * (u + 0.4f) + v * v < 0.25f || (u - 0.4f) * (u - 0.4f) + v * v < 0.25f;
              }),
        Shape("Spiral", {170, 120, 250, 255},
              [](float u, float v) {
                  const float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
                  // The stripe phase grows with radius and falls with angle, which winds the band
                  // into a spiral. The added 20 pi, ten full turns, keeps the argument positive,
                  // as fmod would return negative remainders for negative input. Ink covers 2.2 of
                  // each 6.2832, about a third.
                  return r < 0.9f && std::fmod(r * 12 - a + 20 * 3.14159f, 6.2832f) < 2.2f;
              }),
    };
}

}  // namespace

void Build(engine::GameObject& root, int spawnPoints) {
    auto& panel = MakeRoot(root, kPanelSize, {0.1f, 0.13f, 0.15f, 1});
    PanelText(panel, "Title", {0, 340}, {900, 60}, "task_find_sample", 40);
    auto& frame = FilledRect(panel, "TargetFrame", {-380, 120}, {200, 200}, {0.2f, 0.26f, 0.3f, 1});
    frame.raycastTarget = false;
    auto& target = FilledRect(*frame.GetRectTransform(), "ElementTargetImage", {0, 0}, {150, 150}, Color::White());
    target.raycastTarget = false;

    auto& viewImage = FilledRect(panel, "ScrollView", {150, -20}, kViewSize, {0.03f, 0.05f, 0.05f, 1});
    auto& view = *viewImage.GetRectTransform();
    view.GetGameObject().AddComponent<ui::RectMask2D>();
    auto& content = FilledRect(view, "Content", {0, 0}, kContentSize, {0.18f, 0.3f, 0.26f, 1});
    auto& elements = Centred(*content.GetRectTransform(), "ElementsToFind", {0, 0}, kContentSize);
    int i = 0;
    for (auto& sprite : ElementSprites()) {
        auto& e =
            FilledRect(elements, "Element" + std::to_string(i++), {0, 0}, {kElementSide, kElementSide}, Color::White());
        e.sprite = sprite;
        // Elements let the pointer through, so a drag that begins on one still moves the view.
        e.raycastTarget = false;
    }
    auto& spawns = Centred(*content.GetRectTransform(), "SpawnPoints", {0, 0}, kContentSize);
    // Points step 300 to the right and cycle through three heights: 0 is (-600, -150), 1 is (-300,
    // 0), 2 is (0, 150) and 3 is (300, -150).
    for (int s = 0; s < spawnPoints; ++s)
        Centred(spawns, "Spawn" + std::to_string(s), {-600.0f + 300.0f * static_cast<float>(s), 150.0f * (s % 3) - 150},
                {10, 10});
    // A child of the view, not of the content, so it stays in the middle while the content moves.
    auto& lens = FilledRect(view, "Crosshair", {0, 0}, {40, 40}, {1, 1, 1, 0.35f});
    lens.raycastTarget = false;
    // No viewport is assigned; the widget then measures against the scroll view's own rectangle.
    auto* scroll = view.GetGameObject().AddComponent<ui::ScrollRect>();
    scroll->content = engine::Ref<ui::RectTransform>(content.GetRectTransform());
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;

    auto* w = root.AddComponent<FindInScollTaskWidget>();
    // OnSetup reads this count and useSpawnPoints, so both have to be set before it runs. Six of
    // the eight shapes take part; the widget hides the others.
    w->numberOfElements = 6;
    w->useSpawnPoints = spawnPoints > 0;
    w->hideByDistance = true;
    // Elements are opaque up to 260 units from the centre and gone at 390; at the middle of a view
    // edge, 300 units out, about 0.69 remains.
    w->visionRadius = 130;
}

void Register(engine::Engine& e) {
    // A second call keeps the existing template.
    if (e.HasTemplate(kFindInScoll)) return;
    e.RegisterTemplate(kFindInScoll, [](engine::GameObject& root) { Build(root, 0); });
}

}  // namespace ScrollSearchTemplates
