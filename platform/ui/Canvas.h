#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/WorldMatrix.h"

namespace ui {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A screen-space overlay canvas covers the screen with UI world units
// equal to screen pixels (its rect is the screen size divided by scaleFactor, its scale is
// scaleFactor); a screen-space camera canvas is the same rect placed planeDistance in front of
// its camera (or drawn as an overlay while there is none); a world-space canvas is placed by its
// own transform and seen through cameras.
// Graphics are drawn in hierarchy order (later over earlier).
class Canvas : public engine::Component, public render::ScreenOverlay, public render::WorldDrawable {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    engine::Ref<render::Camera> worldCamera;
    float scaleFactor = 1;
    int sortingOrder = 0;
    float planeDistance = 100;

    // A graphic of the canvas with what its ancestors give it.
    struct Entry {
        Graphic* graphic;
        float alpha;       // canvas groups
        bool raycastable;  // raycast target, and no group blocks raycasts
        bool clipped;
        engine::Rect clip;  // screen pixels, when clipped
        WorldMatrix world;  // the graphic's local to world
    };

    // One step of drawing the entries: a graphic in colour, or the graphic of a shaped mask
    // making its mask (before what it clips) or taking it away (after).
    struct DrawStep {
        enum class Kind { Graphic, Mask, Unmask };
        Kind kind;
        size_t entry;
    };

    RectTransform& GetRectTransform() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The camera that sees the canvas (nullptr for overlay canvases).
    const render::Camera* EventCamera() const;
    UIScreenMapper Mapper() const;
    // Sizes and places a root screen-space canvas for the current screen size.
    void UpdateRootRect();
    // The graphics of the canvas in draw order (refreshed by each call).
    const std::vector<Entry>& CollectGraphics();

    int OverlayOrder() const override { return sortingOrder; }
    void DrawOverlay(const render::RenderContext& ctx, render::Painter& painter) override;
    int SortingOrder() const override { return sortingOrder; }
    int CullingLayer() const override;
    engine::Vector3 SortPosition() const override;
    void DrawWorld(const render::RenderContext& ctx, render::Painter& painter,
                   const render::CameraProjection& proj) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw(const render::RenderContext& ctx, render::Painter& painter, const UIScreenMapper& mapper, bool overlay);
    // The first of the walked steps that shows on the screen: a graphic covering the whole
    // screen hides what is drawn before it, here and on the overlay canvases drawn before its own.
    size_t FirstSeenStep();
    // Whether this root canvas, drawn as an overlay, draws `graphic` over the whole screen.
    bool DrawsCovering(const Graphic& graphic);
    CanvasTree tree_;
    std::vector<Entry> entries_;
    std::vector<DrawStep> steps_;
};

}  // namespace ui
