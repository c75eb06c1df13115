/*
 * Builds the spell panel and derives its pictures from the same gesture data the recogniser uses.
 * ShapesOf takes one template per gesture name and has DrawShape paint it three times: a white
 * shape, a map of the fill order and a wider background. BuildDrawGestures lays out the named
 * children that the widget looks up and fills in its settings, while BuildLine makes the line
 * object that the widget draws strokes with. Register adds both templates.
 */
#include "minigames/gestures/GesturesTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "minigames/gestures/DrawGesturesTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace GesturesTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;

constexpr int kShapeSide = 160;

// The normalised template drawn as thick strokes on a clear square, each point in the colour
// `ink` gives for its place along the path (0 at the first point, 1 at the last); where strokes
// cross, the earlier place is kept.
template <class Ink>
std::shared_ptr<render::Texture> DrawShape(const gesture::Gesture& g, Ink ink, float radius) {
    auto tex = std::make_shared<render::Texture>(kShapeSide, kShapeSide);
    // Starts at 2, above any place along the path, so the first dot on a texel always paints it.
    std::vector<float> placed(static_cast<size_t>(kShapeSide) * kShapeSide, 2.0f);
    auto dot = [&](float cx, float cy, float along) {
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x)
                if (x >= 0 && y >= 0 && x < kShapeSide && y < kShapeSide &&
                    (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                    // Gesture y grows upwards while texture rows count from the top: y = 0 goes to
                    // row 159.
                    const int row = kShapeSide - 1 - y;
                    float& at = placed[static_cast<size_t>(row) * kShapeSide + x];
                    if (along >= at) continue;
                    at = along;
                    tex->Set(x, row, ink(along));
                }
    };
    // The scale is 128 around a centre of 80, so a coordinate of 0.5 lands at 144. That leaves 16
    // texels to the edge, enough for the widest radius of 9.
    const float scale = kShapeSide * 0.8f, centre = kShapeSide / 2.0f;
    // At least 1, so that a gesture with a single point doesn't divide by zero.
    const float last = g.points.size() > 1 ? static_cast<float>(g.points.size() - 1) : 1.0f;
    for (size_t i = 0; i < g.points.size(); ++i) {
        const auto& a = g.points[i];
        // At the end of a stroke b is a itself, so no bar is painted across the gap to the next
        // stroke.
        const auto& b = (i + 1 < g.points.size() && g.points[i + 1].strokeId == a.strokeId) ? g.points[i + 1] : a;
        // Nine dots per segment close the gaps between points. With five points last is 4, so
        // halfway from point 2 to point 3 the place is 2.5 / 4 = 0.625. The final point would go
        // past 1, hence the cap below.
        for (int s = 0; s <= 8; ++s) {
            const float t = static_cast<float>(s) / 8;
            dot(centre + (a.x + (b.x - a.x) * t) * scale, centre + (a.y + (b.y - a.y) * t) * scale,
                std::min(1.0f, (static_cast<float>(i) + t) / last));
        }
    }
    return tex;
}

// Ignores the place along the path and gives a single colour.
auto Plain(render::Pixel p) {
    return [p](float) { return p; };
}

// The fill order of the spell shape: red is the place along the path, kept below 1 so a full
// fill shows every texel.
render::Pixel FillOrder(float along) { return {static_cast<uint8_t>(std::lround(along * 250.0f)), 0, 0, 255}; }

// One shape per class of the set, drawn from the class's first template.
std::vector<HUDGestureToDraw> ShapesOf(const std::vector<gesture::Gesture>& set) {
    std::vector<HUDGestureToDraw> shapes;
    for (const auto& g : set) {
        if (std::any_of(shapes.begin(), shapes.end(), [&](const HUDGestureToDraw& s) { return s.name == g.name; }))
            continue;
        HUDGestureToDraw s;
        // The widget compares this name with the recogniser's result, so it must stay exactly as
        // in the set.
        s.name = g.name;
        s.shape = render::Sprite::FromTexture(DrawShape(g, Plain({255, 255, 255, 255}), 6), g.name);
        s.shapeUV = DrawShape(g, FillOrder, 6);
        // Radius 9 against 6 leaves a rim of about 3 texels around the white shape.
        s.shapeBackground =
            render::Sprite::FromTexture(DrawShape(g, Plain({90, 70, 120, 255}), 9), g.name + "Background");
        shapes.push_back(std::move(s));
    }
    return shapes;
}

void BuildLine(engine::GameObject& root) {
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({0, 0});
    // Put on the root because the widget releases the renderer's own object to the pool.
    auto* line = root.AddComponent<ui::UILineRenderer>();
    line->lineThickness = 10;
    line->raycastTarget = false;
    line->SetColor({0.75f, 0.95f, 1, 1});
}

void BuildDrawGestures(engine::GameObject& root) {
    // The names of the children below are lookup keys for the widget's OnSetup; a renamed child
    // would no longer be found.
    auto& panel = MakeRoot(root, {1200, 780}, {0.12f, 0.09f, 0.16f, 1});
    auto& book = FilledRect(panel, "InstructionsBookPage", {-360, -10}, {400, 680}, {0.86f, 0.78f, 0.6f, 1});
    book.raycastTarget = false;
    auto& page = *book.GetRectTransform();
    PanelText(page, "Instructions", {0, 270}, {360, 90}, "minigame_title_draw_spell", 34, {0.25f, 0.15f, 0.1f, 1});
    auto& holder = FilledRect(page, "ShapePlaceHolder", {0, 60}, {260, 260}, {0.35f, 0.2f, 0.12f, 1});
    holder.raycastTarget = false;
    auto& bar = FilledRect(page, "SpellProgressBar", {0, -210}, {180, 180}, Color::White());
    bar.raycastTarget = false;
    // A child of the bar with the same size, so that the fill lies exactly over the background
    // shape.
    auto& fill = FilledRect(*bar.GetRectTransform(), "SpellProgressFill", {0, 0}, {180, 180}, {1, 0.8f, 0.3f, 1});
    fill.raycastTarget = false;

    auto& area = FilledRect(panel, "DrawArea", {210, -10}, {680, 680}, {0.05f, 0.04f, 0.1f, 1});
    // The widget reads the mouse through Input and tests the rectangle itself, so the area needs
    // no pointer events.
    area.raycastTarget = false;
    auto& message = *Label(panel, "RecognizerMessage", {210, 355}, {680, 50}, 34, {1, 0.9f, 0.6f, 1}, "");
    message.raycastTarget = false;
    auto& wand = FilledRect(panel, "WandImage", {210, -10}, {16, 120}, {0.4f, 0.25f, 0.15f, 1});
    wand.raycastTarget = false;
    // The wand is 120 high, so 62 puts the tip just beyond its upper end at 60.
    auto& tip = FilledRect(*wand.GetRectTransform(), "MagicalWand", {0, 62}, {18, 18}, {0.8f, 0.95f, 1, 1});
    tip.raycastTarget = false;
    auto* sparks = tip.GetGameObject().AddComponent<render::ParticleSystem>();
    // Sparks starts the particles when a stroke begins.
    sparks->playOnAwake = false;
    sparks->startColor = {0.8f, 0.95f, 1, 1};
    sparks->rateOverTime = 30;

    auto* w = root.AddComponent<DrawGesturesTaskWidget>();
    w->trainingGestureSetName = kSpellSet;
    w->recognizeThreshold = 12;
    w->numOfGestures = 2;
    w->stepDoneSFX = "SFX_MinigameStepDone";
    w->drawingLoopSFX = "Minigames/Mansion/SFX_SpellDrawLoop";
    w->onSpawnSFX = "Minigames/Mansion/SFX_SpellAppear";
    w->onNextDrawSFX = "Minigames/Mansion/SFX_SpellNext";
    // If the set can't be read the list stays empty, and SetRandomGesture then returns without
    // asking for a shape. The widget loads the set again by the same name for recognition.
    if (auto set = DrawGesturesTaskWidget::ReadGestureSetFromJSON(kSpellSet)) w->gesturesToDraw = ShapesOf(*set);
}

}  // namespace

void Register(engine::Engine& e) {
    // Tests only the panel's name, which stands for both templates because they are registered
    // together.
    if (e.HasTemplate(kDrawGestures)) return;
    e.RegisterTemplate(DrawGesturesTaskWidget::kLinePath, BuildLine);
    e.RegisterTemplate(kDrawGestures, BuildDrawGestures);
}

}  // namespace GesturesTemplates
