#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/Painter.h"

namespace render {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) return;
    // The list grows only as far as the highest index set: setting index 3 first makes four
    // entries, the other three 0.
    if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // Both limits matter: the list is shorter than the mesh's count until the last shape is set,
    // and longer once a mesh with fewer shapes replaces it.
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

UvRect SkinnedMeshRenderer::SheetCell(const LayeredProperties& p) {
    // At least 1 keeps the divisions and the modulo below from dividing by zero; at most 4096
    // keeps columns * rows within int and exact as a float.
    const int columns = std::clamp(static_cast<int>(p.GetFloat("_ColumnsX", 1)), 1, 4096);
    const int rows = std::clamp(static_cast<int>(p.GetFloat("_RowsY", 1)), 1, 4096);
    const float frame = p.GetFloat("_Frame");
    // A fraction is cut off, so 2.9 shows cell 2. NaN and infinity, which have no int value, show
    // cell 0.
    const int cell = std::isfinite(frame) ? static_cast<int>(std::clamp(frame, 0.0f, float(columns * rows - 1))) : 0;
    const int column = cell % columns, row = cell / columns;  // row 0 at the top
    // Rows count down but y points up, so y is the cell's bottom edge. With 4 columns, 2 rows and
    // frame 5, column and row are both 1, giving x 0.25, y 0 and size 0.25 by 0.5.
    return {float(column) / float(columns), 1.0f - float(row + 1) / float(rows), 1.0f / float(columns),
            1.0f / float(rows)};
}

const SkinnedMeshRenderer::Sheet& SkinnedMeshRenderer::CurrentSheet() const {
    const uint64_t stamp = PropertiesStamp();
    if (sheetStamp_ == stamp) return sheet_;
    sheetStamp_ = stamp;
    const LayeredProperties p = Properties();
    sheet_.sheet = p.GetTexture("_MainTex");
    // Each layer is looked up only if the one it belongs to exists, so testing the sheet alone is
    // enough when drawing.
    sheet_.pupil = sheet_.sheet ? p.GetTexture("_PupilTex") : nullptr;
    sheet_.pupilMask = sheet_.pupil ? p.GetTexture("_MaskTex") : nullptr;
    sheet_.cell = sheet_.sheet ? SheetCell(p) : UvRect{};
    return sheet_;
}

void SkinnedMeshRenderer::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    std::optional<ScreenProjector> spare;
    float x0, y0, x1, y1;
    ScreenBox(ScreenProjector::For(ctx, proj, spare), Anchor(), LocalBounds(), x0, y0, x1, y1);
    const Sheet& sheet = CurrentSheet();
    if (sheet.sheet) {
        if (!painter.MayCover(x0, y0, x1, y1)) return;
        // A face sheet: the current cell, with the pupil layer through its transparent texels.
        const engine::Color c = Shaded(engine::Color::White());
        // The painter outlives this call, so its effect is put back afterwards; otherwise the
        // pupil layer would also apply to whatever is drawn next.
        const PaintEffect kept = painter.Effect();
        PaintEffect layered = kept;
        layered.under = sheet.pupil.get();
        layered.underMask = sheet.pupilMask.get();
        painter.SetEffect(layered);
        painter.DrawQuad(PaintQuad::AxisAligned(x0, y0, x1, y1), sheet.sheet.get(), sheet.cell, {c.r, c.g, c.b, c.a});
        painter.SetEffect(kept);
        return;
    }
    DrawStandIn(painter, x0, y0, x1, y1, color, shape == Shape::Box, ctx.globals);
}

}  // namespace render
