#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/Painter.h"
#include "platform/render/PropertyBag.h"
#include "platform/render/Renderer.h"

namespace render {

// Stand-in for a mesh skinned to a skeleton: the shared mesh's bounds, drawn as a shape in the
// space of its first bone (the bone that carries it), or of its own object without bones. The
// drawing honours the stand-in shading of Renderer (the shading model's colour and ring, outline). With a
// "_MainTex" it shows one cell of that sheet instead ("_Frame" counts cells from the top left,
// "_ColumnsX" by "_RowsY"), with "_PupilTex" masked by "_MaskTex" under its transparent texels.
class SkinnedMeshRenderer : public Renderer {
public:
    enum class Shape { Box, Ellipse };
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<engine::Ref<engine::Transform>> bones;
    engine::Ref<engine::Transform> rootBone;
    engine::Color color = engine::Color::White();
    Shape shape = Shape::Ellipse;

    int BlendShapeCount() const { return sharedMesh ? sharedMesh->blendShapeCount : 0; }
    // Out-of-range indices are ignored (and read 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // The mesh's bounds (a unit box without mesh).
    Bounds LocalBounds() const;
    // The local bounds carried into the world through the anchor's transform.
    Bounds WorldBounds() const override;
    // The transform the mesh is drawn in: the first live bone, else its own.
    const engine::Transform& Anchor() const;

    // The sheet cell the values show, in texture coordinates (y up).
    static UvRect SheetCell(const LayeredProperties& p);

    engine::Vector3 SortPosition() const override { return Anchor().LocalToWorld().t; }
    void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) override;

private:
    // The face sheet values, looked up once per change of the material or block.
    struct Sheet {
        std::shared_ptr<const Texture> sheet, pupil, pupilMask;
        UvRect cell;
    };
    const Sheet& CurrentSheet() const;

    std::vector<float> weights_;
    mutable uint64_t sheetStamp_ = 0;
    mutable Sheet sheet_;
};

}  // namespace render
