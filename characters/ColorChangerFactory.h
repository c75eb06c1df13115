#pragma once
// Writes colour variations into a renderer's property block: per layer (a number 1 to 3, or a
// name such as "Color") five adjustment values and an RGB deviation, so that renderers sharing
// a material carry their own colours.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/data/DataCosmeticVariation.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"

namespace render {
class Renderer;
}

class ColorChangerFactory : public Singleton<ColorChangerFactory> {
public:
    // "_Layer{0}Hue", "Saturation", "Value", "Contrast", "Brightness" from values[0..4] (0 past
    // the end) and "_Layer{0}RGBDeviation" = (deviation, 0); touches no renderer.
    static void SetVariationMatPropertyBlock(render::MaterialPropertyBlock& propertyBlockInput, int layer,
                                             const std::vector<float>* values, engine::Vector3 rgbDeviation);
    static void SetVariationMatPropertyBlock(render::MaterialPropertyBlock& propertyBlockInput,
                                             const std::string& layer, const std::vector<float>* values,
                                             engine::Vector3 rgbDeviation);

    // Each reads the renderer's block into propertyBlockInput, writes, and writes it back; nothing
    // without a renderer, a block or (for the variation forms) a variation.
    void SetRendererColor(render::Renderer* rendererInput, render::MaterialPropertyBlock* propertyBlockInput,
                          const DataCosmeticVariation* variation);
    // Layers 1 to 3 from entries 0 to 2; a missing entry is the neutral state.
    void SetRendererColor(render::Renderer* rendererInput, render::MaterialPropertyBlock* propertyBlockInput,
                          const std::vector<DataCosmeticVariation>* variation);
    void SetRendererColorCustomLayer(const std::string& customLayer, render::Renderer* rendererInput,
                                     render::MaterialPropertyBlock* propertyBlockInput,
                                     const DataCosmeticVariation* variation);
    // The layer back to values 0 and deviation (1, 1, 1).
    void SetRendererColorToDefault(render::Renderer* rendererInput, render::MaterialPropertyBlock* propertyBlockInput,
                                   int layerNumber);
};
