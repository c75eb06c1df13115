#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/PostPass.h"
#include "platform/render/RenderTexture.h"

namespace render {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };
// Images drawn over the whole viewport: the far one behind everything, the near one in front.
enum class CameraPlane { Near, Far };

// Looks along its object's forward (+Z) and draws the world's drawables, by sorting order, into
// the screen or a render texture, then runs its post passes in add order.
class Camera : public engine::Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Cameras draw in ascending depth; equal depths in enable order.
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    engine::Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Bit per object layer; drawables of other layers are skipped.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Normalised viewport on the target.
    engine::Rect rect{0, 0, 1, 1};

    // nullptr draws to the screen.
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }

    // Target pixel size (the screen's without a target texture) times the viewport.
    engine::Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;
    CameraProjection Projection() const;

    engine::Vector3 WorldToScreenPoint(engine::Vector3 world) const { return Projection().WorldToScreenPoint(world); }
    engine::Vector3 WorldToViewportPoint(engine::Vector3 world) const {
        return Projection().WorldToViewportPoint(world);
    }
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 screen) const { return Projection().ScreenToWorldPoint(screen); }
    Ray ScreenPointToRay(engine::Vector2 screen) const { return Projection().ScreenPointToRay(screen); }

    // nullptr removes the plane's image.
    void SetPlaneImage(CameraPlane plane, std::shared_ptr<const Texture> image) {
        (plane == CameraPlane::Near ? nearImage_ : farImage_) = std::move(image);
    }
    const std::shared_ptr<const Texture>& PlaneImage(CameraPlane plane) const {
        return plane == CameraPlane::Near ? nearImage_ : farImage_;
    }

    PostPass& AddPostPass(std::shared_ptr<Material> material, PostPass::Apply apply = {});
    // Removes every pass of that material; returns whether one was there.
    bool RemovePostPass(const Material* material);
    const std::vector<PostPass>& PostPasses() const { return postPasses_; }

    // The first enabled camera tagged "MainCamera" of the current engine, else nullptr.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<RenderTexture> target_;
    std::vector<PostPass> postPasses_;
    std::shared_ptr<const Texture> nearImage_, farImage_;
};

}  // namespace render
