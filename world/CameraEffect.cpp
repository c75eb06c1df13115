/*
 * Lays a material's colour and vignette over the pictures of the camera on the same object.
 * UseMaterial copies the named material and registers a pass with the camera; for each picture
 * that pass lets OnRenderImage update the strength, then DrawPicture paints from the same
 * material. RemovePass undoes the registration, both when the material is replaced and on
 * destruction.
 */
#include "world/CameraEffect.h"

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"

float CameraEffect::Alpha() const { return effectMaterial ? effectMaterial->GetFloat(kAlpha, 0) : 0; }

void CameraEffect::DrawPicture(render::Painter& painter, const render::Material& material) {
    const float alpha = std::clamp(material.GetFloat(kAlpha, 1), 0.0f, 1.0f);
    if (alpha <= 0) return;
    const engine::Color c = material.GetColor("_Color", engine::Color::Clear());
    painter.Overlay({c.r, c.g, c.b, c.a * alpha});
    const float edge = std::clamp(material.GetFloat("_Edge", 0), 0.0f, 0.5f);
    if (edge <= 0) return;
    // The vignette: "_EdgeColor" at the border, fading linearly to nothing `edge` of the shorter
    // side in, drawn as thin frames one inside the other.
    const engine::Color e = material.GetColor("_EdgeColor", c);
    const float w = static_cast<float>(painter.Width()), h = static_cast<float>(painter.Height());
    // At 1920 by 1080 an edge of 0.25 is 270 pixels deep, which makes 135 frames of 2 pixels with
    // strengths from about 0.996 down to 0.004.
    const float depth = edge * std::min(w, h);
    const int steps = std::max(1, static_cast<int>(std::ceil(depth / kVignetteStepPixels)));
    for (int i = 0; i < steps; ++i) {
        const float a = depth * i / steps, b = depth * (i + 1) / steps;
        const float strength = 1.0f - (i + 0.5f) / steps;
        const render::PaintColor band{e.r, e.g, e.b, e.a * alpha * strength};
        // The top and bottom strips take the corners and the side strips run only between them, so
        // no pixel of a frame is blended twice.
        painter.FillRect(a, a, w - a, b, band);
        painter.FillRect(a, h - b, w - a, h - a, band);
        painter.FillRect(a, b, b, h - b, band);
        painter.FillRect(w - b, b, w - a, h - b, band);
    }
}

bool CameraEffect::UseMaterial(const std::string& name) {
    // This has to precede any change of effectMaterial, since the old pass is removed by that
    // material's pointer.
    RemovePass();
    const std::string path = kMaterialFolder + name;
    auto* assets = AssetManager::Instance();
    auto source = assets ? assets->GetAsset<render::Material>(path) : nullptr;
    if (!source) {
        Logger::Error("Camera effect material not found: {0}", path);
        effectMaterial.reset();
        return false;
    }
    // SetAlpha writes into this copy, so the loaded asset keeps its own values.
    effectMaterial = std::make_shared<render::Material>(*source);
    // Without a camera the material is kept and the result is still true, but no pass is added.
    if (auto* camera = GetGameObject().GetComponent<render::Camera>()) {
        engine::Ref<CameraEffect> self(this);
        camera->AddPostPass(effectMaterial, [self](render::Painter& painter, const render::Material& material) {
            // The strength is written before DrawPicture reads it; the other way round each
            // picture would show the previous one's.
            if (CameraEffect* effect = self.Get()) effect->OnRenderImage();
            DrawPicture(painter, material);
        });
        camera_ = camera;
    }
    return true;
}

void CameraEffect::SetAlpha(float alpha) {
    if (effectMaterial) effectMaterial->SetFloat(kAlpha, alpha);
}

void CameraEffect::RemovePass() {
    if (auto* camera = camera_.Get(); camera && effectMaterial) camera->RemovePostPass(effectMaterial.get());
    // With the camera forgotten, a repeated call does nothing.
    camera_.Reset();
}

void CameraEffect::OnDestroy() { RemovePass(); }
