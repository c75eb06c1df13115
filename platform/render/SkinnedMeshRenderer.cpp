#include "platform/render/SkinnedMeshRenderer.h"


namespace render {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) return;
    if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= weights_.size() || index >= BlendShapeCount()) return 0.0f;
    return weights_[static_cast<size_t>(index)];
}

Bounds SkinnedMeshRenderer::LocalBounds() const { return sharedMesh ? sharedMesh->bounds : Bounds{{}, {1, 1, 1}}; }

const engine::Transform& SkinnedMeshRenderer::Anchor() const {
    for (const auto& bone : bones)
        if (bone) return *bone.Get();
    return GetTransform();
}

Bounds SkinnedMeshRenderer::WorldBounds() const { return TransformBounds(Anchor(), LocalBounds()); }

void SkinnedMeshRenderer::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    float x0, y0, x1, y1;
    ScreenBox(proj, Anchor(), LocalBounds(), x0, y0, x1, y1);
    DrawStandIn(painter, x0, y0, x1, y1, color, shape == Shape::Box, ctx.globals);
}

}  // namespace render
