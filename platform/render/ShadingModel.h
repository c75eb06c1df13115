#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/Painter.h"
#include "platform/render/PropertyBag.h"

namespace render {

// What a shading model makes of one renderer's merged values, applied after the tint: the hue turned by
// `hueTurns`, `saturation` and `value` added (each kept in 0..1), every channel scaled around grey by `contrast`
// and then multiplied by `channels` (x, y, z for red, green, blue), the alpha scaled by `alphaScale`; and, around
// a stand-in shape, a ring `ringPixels` wide in `ringColor` (its alpha times the fill's). The defaults change
// nothing.
struct Shading {
    float hueTurns = 0;
    float saturation = 0;
    float value = 0;
    float contrast = 1;
    Vector4 channels{1, 1, 1, 0};
    float alphaScale = 1;
    float ringPixels = 0;
    engine::Color ringColor = engine::Color::Black();
};

// How the values a game's materials carry shade its renderers. The platform reads none of those values itself:
// without a model a renderer draws its tinted colour and a stand-in's fill takes no global light.
class ShadingModel {
public:
    virtual ~ShadingModel() = default;
    // The shading of one renderer's merged values (asked again only when they change).
    virtual Shading Shade(const LayeredProperties& values) const = 0;
    // What the global shader values lay over a stand-in shape's fill (asked again only when they change).
    virtual PaintEffect Light(const PropertyBag& globals) const = 0;
};

// The engine's shading model (engine::Engine::Slot): none until the game installs one.
class InstalledShading {
public:
    const ShadingModel* Model() const { return model_.get(); }
    void Install(std::shared_ptr<const ShadingModel> model) {
        model_ = std::move(model);
        ++version_;
    }
    // Grows with each install, so what a renderer derived from the model before is derived again.
    uint64_t Version() const { return version_; }

private:
    std::shared_ptr<const ShadingModel> model_;
    uint64_t version_ = 0;
};

}  // namespace render
