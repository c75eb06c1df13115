/*
 * Connects cameras to UI images through render textures, once, in OnStart. The first loop creates
 * the textures and points the cameras at them; the second hands them to the image materials, so it
 * has to run after the first.
 */
#include "core/effects/FakeSpriteRenderer.h"

#include <string>

#include "core/Logger.h"
#include "platform/engine/Color.h"

namespace {
// Multisample count of the quality settings; this platform has none, so one sample.
constexpr int kQualityAntiAliasing = 0;
}  // namespace

void FakeSpriteRenderer::OnStart() {
    // Sized by the images, not the cameras: with 3 cameras and 2 images there are two slots and
    // the third camera is left alone; with 1 camera and 2 images slot 1 stays null.
    targetRenderTexture.assign(targetImage.size(), nullptr);
    if (cameraRenderer.size() > targetImage.size())
        Logger::Warning(this, "{0} cameras but {1} images: the extra cameras keep their target", cameraRenderer.size(),
                        targetImage.size());
    for (size_t i = 0; i < cameraRenderer.size() && i < targetRenderTexture.size(); ++i) {
        auto texture = std::make_shared<render::RenderTexture>(kWidth, kHeight, kDepthBits,
                                                               "Animations Renderer " + std::to_string(i));
        texture->SetBilinear(true);
        texture->SetAntiAliasing(kQualityAntiAliasing > 0 ? kQualityAntiAliasing : 1);
        // An empty camera reference still uses up its index, so later pairs do not shift.
        if (render::Camera* camera = cameraRenderer[i].Get()) camera->SetTargetTexture(texture);
        targetRenderTexture[i] = texture;
    }
    for (size_t i = 0; i < targetImage.size(); ++i) {
        ui::Graphic* image = targetImage[i].Get();
        if (!image) continue;
        // Writing into the shared default UI material would change every image.
        render::Material& material = image->GetMaterialInstance();
        const auto& slot = targetRenderTexture[i];
        material.SetTexture("_MainTex", slot ? slot->Shared() : nullptr);
        material.SetColor("_TintColor", engine::Color::White());
    }
}
