/*
 * Turns a colour variation into shader properties held in a per-renderer property block. The
 * renderer forms check their input and hand a small writer to Rewrite, which does the read, change
 * and write-back in that order; the layer writers change the block alone and can be used without a
 * renderer. No state is kept between calls.
 */
#include "characters/ColorChangerFactory.h"

#include "platform/render/Renderer.h"

namespace {

// The order is the index into a variation's values: for layer 2, values[3] lands in
// "_Layer2Contrast". Moving a name would shift what existing values mean.
const char* const kLayerValues[] = {"Hue", "Saturation", "Value", "Contrast", "Brightness"};

// Reads the renderer's block, lets write fill it, writes it back.
template <class F>
void Rewrite(render::Renderer* renderer, render::MaterialPropertyBlock* block, F&& write) {
    if (!renderer || !block) return;
    // Starting from the renderer's current block keeps properties set elsewhere, including the
    // layers this call does not write.
    renderer->GetPropertyBlock(*block);
    write(*block);
    renderer->SetPropertyBlock(*block);
}

}  // namespace

void ColorChangerFactory::SetVariationMatPropertyBlock(render::MaterialPropertyBlock& block, const std::string& layer,
                                                       const std::vector<float>* values, engine::Vector3 deviation) {
    for (size_t i = 0; i < 5; ++i) {
        // Every adjustment is written, even when values is null or short, so nothing of an earlier
        // colour remains. {0.2, 0.5} gives Hue 0.2, Saturation 0.5 and 0 for the other three.
        float v = values && i < values->size() ? (*values)[i] : 0.0f;
        block.SetFloat("_Layer" + layer + kLayerValues[i], v);
    }
    block.SetVector("_Layer" + layer + "RGBDeviation", {deviation.x, deviation.y, deviation.z, 0});
}

void ColorChangerFactory::SetVariationMatPropertyBlock(render::MaterialPropertyBlock& block, int layer,
                                                       const std::vector<float>* values, engine::Vector3 deviation) {
    SetVariationMatPropertyBlock(block, std::to_string(layer), values, deviation);
}

void ColorChangerFactory::SetRendererColor(render::Renderer* renderer, render::MaterialPropertyBlock* block,
                                           const DataCosmeticVariation* variation) {
    if (!variation) return;
    Rewrite(renderer, block, [&](render::MaterialPropertyBlock& b) {
        SetVariationMatPropertyBlock(b, 1, &variation->values, variation->rgbDeviation);
    });
}

void ColorChangerFactory::SetRendererColor(render::Renderer* renderer, render::MaterialPropertyBlock* block,
                                           const std::vector<DataCosmeticVariation>* variation) {
    // A null list leaves the current colours alone, while an empty one resets all three layers.
    if (!variation) return;
    Rewrite(renderer, block, [&](render::MaterialPropertyBlock& b) {
        for (size_t i = 0; i < 3; ++i) {
            if (i < variation->size())
                SetVariationMatPropertyBlock(b, static_cast<int>(i) + 1, &(*variation)[i].values,
                                             (*variation)[i].rgbDeviation);
            else
                SetVariationMatPropertyBlock(b, static_cast<int>(i) + 1, nullptr, {1, 1, 1});
        }
    });
}

void ColorChangerFactory::SetRendererColorCustomLayer(const std::string& customLayer, render::Renderer* renderer,
                                                      render::MaterialPropertyBlock* block,
                                                      const DataCosmeticVariation* variation) {
    // The layer name goes into the property names as it is, so "Color" writes "_LayerColorHue" and
    // its siblings.
    if (!variation) return;
    Rewrite(renderer, block, [&](render::MaterialPropertyBlock& b) {
        SetVariationMatPropertyBlock(b, customLayer, &variation->values, variation->rgbDeviation);
    });
}

void ColorChangerFactory::SetRendererColorToDefault(render::Renderer* renderer, render::MaterialPropertyBlock* block,
                                                    int layerNumber) {
    // Other layers keep their colours.
    Rewrite(renderer, block, [&](render::MaterialPropertyBlock& b) {
        SetVariationMatPropertyBlock(b, layerNumber, nullptr, {1, 1, 1});
    });
}
