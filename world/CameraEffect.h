#pragma once
// What the four full-screen effects of the match camera share: each sits on the camera's own
// object, owns a copy of its material "CameraEffects/<name>" and passes every picture of the
// camera through it; "_Alpha" sets how strongly it shows.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace render {
class Camera;
class Material;
class Painter;
}  // namespace render

class CameraEffect : public engine::Component {
public:
    static constexpr const char* kMaterialFolder = "CameraEffects/";
    static constexpr const char* kAlpha = "_Alpha";

    const std::shared_ptr<render::Material>& EffectMaterial() const { return effectMaterial; }
    // The strength the next picture gets.
    virtual float Alpha() const;

    // The look of an effect material: its "_Color" blended over the picture at "_Alpha", and a
    // vignette of "_EdgeColor", full at the borders and gone "_Edge" of the shorter side inward.
    static constexpr float kVignetteStepPixels = 2;
    static void DrawPicture(render::Painter& painter, const render::Material& material);

protected:
    // Copies the material "CameraEffects/<name>" (through the asset manager) and lays it over the
    // camera's pictures, in place of any earlier one; false when there is no such material.
    bool UseMaterial(const std::string& name);
    void SetAlpha(float alpha);
    // Writes "_Alpha" before a picture is drawn; the time-driven effects override it.
    virtual void OnRenderImage() {}
    void OnDestroy() override;

    std::shared_ptr<render::Material> effectMaterial;

private:
    void RemovePass();
    engine::Ref<render::Camera> camera_;
};
