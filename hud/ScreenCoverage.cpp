/*
 * Decides whether a UI graphic hides everything behind it, using its state, opacity and world
 * corners. FillCovers adds the conditions for a plain colour fill and then relies on QuadCovers
 * for the geometry. QuadIsScreen is a separate, much stricter test of position alone.
 */
#include "hud/ScreenCoverage.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ScreenCoverage {

bool QuadCovers(const ui::Graphic& graphic, int screenWidth, int screenHeight) {
    // A custom material is rejected because its shader may leave pixels see-through.
    if (!graphic.IsActiveAndEnabled() || graphic.Material()) return false;
    const engine::GameObject& object = graphic.GetGameObject();
    // The two alphas multiply: a colour at 1.0 inside a group at 0.5 gives 0.5, which is not
    // opaque.
    if (graphic.EffectiveColor().a * ui::CanvasGroup::EffectiveAlpha(object) < 1.0f) return false;
    ui::Canvas* canvas = graphic.GetCanvas();
    ui::RectTransform* rect = graphic.GetRectTransform();
    if (!canvas || !rect) return false;
    // On an overlay canvas UI world units are screen pixels.
    if (canvas->RootCanvas()->EventCamera()) return false;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const auto c = rect->GetWorldCorners();
    constexpr float kSlack = 0.5f;
    // Each side must run along an axis. A mirrored quad passes too, which is why the edges below
    // use min and max and not fixed corners.
    const bool upright = std::fabs(c[0].x - c[1].x) < kSlack && std::fabs(c[2].x - c[3].x) < kSlack &&
                         std::fabs(c[0].y - c[3].y) < kSlack && std::fabs(c[1].y - c[2].y) < kSlack;
    if (!upright) return false;
    const float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
    const float bottom = std::min(c[0].y, c[1].y), top = std::max(c[0].y, c[1].y);
    // The quad may be larger than the screen, or short by up to half a pixel: at a width of 1920 a
    // right edge of 1919.5 passes and 1919 fails.
    return left <= kSlack && bottom <= kSlack && right >= static_cast<float>(screenWidth) - kSlack &&
           top >= static_cast<float>(screenHeight) - kSlack;
}

bool QuadIsScreen(const ui::Graphic& graphic, int screenWidth, int screenHeight) {
    ui::RectTransform* rect = graphic.GetRectTransform();
    if (!rect) return false;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const auto c = rect->GetWorldCorners();
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // The order matches the corner order, so a mirrored or turned quad fails even if it fills the
    // same area.
    const float expected[4][2] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    constexpr float kSlack = 0.01f;
    // The comparison is written as a negated "less than", so a NaN coordinate fails as well.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(c[i].x - expected[i][0]) < kSlack && std::fabs(c[i].y - expected[i][1]) < kSlack)) return false;
    return true;
}

bool FillCovers(const ui::Image& image, int screenWidth, int screenHeight) {
    // A sprite can have transparent pixels, so only a bare colour is accepted.
    if (image.sprite) return false;
    if (image.type == ui::Image::Type::Filled && image.FillAmount() < 1.0f) return false;
    return QuadCovers(image, screenWidth, screenHeight);
}

}  // namespace ScreenCoverage
