#include "tasks/hold/HoldMaskedBar.h"

#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "ui/Layout.h"

namespace HoldMaskedBar {

namespace {

// A capsule of the given pixel size: opaque inside, transparent around its round ends.
std::shared_ptr<render::Texture> Capsule(int width, int height) {
    auto tex = std::make_shared<render::Texture>(width, height);
    const float r = height * 0.5f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f - r;
            const float cx = px < r ? r : px > width - r ? width - r : px;
            if ((px - cx) * (px - cx) + py * py <= r * r) tex->Set(x, y, {255, 255, 255, 255});
        }
    return tex;
}

}  // namespace

Parts Build(ui::RectTransform& panel, engine::Vector2 centre, engine::Vector2 size) {
    using namespace layout;
    Parts parts;
    parts.displacement = -size.x;
    // Laid out one width to the right: the widget moves the window by the displacement (and the
    // bar back by as much) as soon as the progress changes.
    ui::RectTransform& mask = Centred(panel, "ProgressBarMask", {centre.x + size.x, centre.y}, size);
    auto* shape = mask.GetGameObject().AddComponent<ui::RawImage>();
    shape->texture = Capsule(static_cast<int>(size.x), static_cast<int>(size.y));
    shape->raycastTarget = false;
    mask.GetGameObject().AddComponent<ui::Mask>()->showMaskGraphic = false;
    parts.mask = &mask;
    ui::Image& bar =
        FilledRect(mask.GetGameObject().GetTransform(), "ProgressBar", {-size.x, 0}, size, engine::Color::White());
    bar.raycastTarget = false;
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    bar.fillOrigin = ui::Image::OriginLeft;
    parts.bar = &bar;
    // Anchored at the window's left edge by its own right edge: at 0 it waits left of the window,
    // at the window's width it covers it.
    ui::Image& glow =
        FilledRect(mask.GetGameObject().GetTransform(), "MaskImage", {0, 0}, size, engine::Color::White());
    auto* glowRect = glow.GetRectTransform();
    glowRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    glowRect->SetPivot({1, 0.5f});
    glowRect->SetAnchoredPosition({0, 0});
    glow.raycastTarget = false;
    parts.light = &glow;
    return parts;
}

}  // namespace HoldMaskedBar
