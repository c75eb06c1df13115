/*
 * Derives a camera's pixel rectangle and projection from its settings and transform, and keeps its
 * post passes. Aspect and Projection both go through PixelRect, which reads the target or screen
 * size on each call, so a resize needs no refresh here. Enabling enters the camera in the engine's
 * RenderRegistry, disabling takes it out, and Main searches that same registry.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"

namespace render {

engine::Rect Camera::PixelRect() const {
    float w, h;
    if (target_) {
        w = static_cast<float>(target_->Width());
        h = static_cast<float>(target_->Height());
    } else {
        auto& reg = GetEngine().Slot<RenderRegistry>();
        w = static_cast<float>(reg.screenWidth);
        h = static_cast<float>(reg.screenHeight);
    }
    // On a 1920x1080 target a rect of {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
    engine::Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

CameraProjection Camera::Projection() const {
    CameraProjection p;
    p.position = GetTransform().Position();
    p.rotation = GetTransform().Rotation();
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    p.fieldOfView = fieldOfView;
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    p.pixelRect = PixelRect();
    return p;
}

PostPass& Camera::AddPostPass(std::shared_ptr<Material> material, PostPass::Apply apply) {
    postPasses_.push_back({std::move(material), std::move(apply), true});
    // The reference holds only until the next add or remove, as either can move the vector's
    // elements.
    return postPasses_.back();
}

bool Camera::RemovePostPass(const Material* material) {
    auto before = postPasses_.size();
    // Passes that stay keep their order; a null material matches the passes added without one.
    postPasses_.erase(std::remove_if(postPasses_.begin(), postPasses_.end(),
                                     [&](const PostPass& p) { return p.material.get() == material; }),
                      postPasses_.end());
    return postPasses_.size() != before;
}

Camera* Camera::Main() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    for (const auto& entry : e->Slot<RenderRegistry>().Cameras())
        if (entry.item->GetGameObject().CompareTag("MainCamera")) return entry.item;
    return nullptr;
}

void Camera::OnEnable() { GetEngine().Slot<RenderRegistry>().Add(this); }

void Camera::OnDisable() { GetEngine().Slot<RenderRegistry>().Remove(this); }

}  // namespace render
