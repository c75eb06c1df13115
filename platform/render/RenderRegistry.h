#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Vector3.h"

namespace render {

class Camera;
class FontLibrary;
class Painter;
class PropertyBag;
struct CameraProjection;
class ScreenProjector;

// What a drawable gets while a frame is drawn.
struct RenderContext {
    FontLibrary* fonts = nullptr;  // nullptr: text is skipped
    const PropertyBag* globals = nullptr;
    const Camera* camera = nullptr;  // nullptr for screen overlays
    // The camera's projector, made once per camera and frame (drawn with its Projection()).
    const ScreenProjector* projector = nullptr;
};

// Something a camera draws in the world: renderers and world-space canvases.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int SortingOrder() const = 0;
    virtual int CullingLayer() const = 0;
    virtual engine::Vector3 SortPosition() const = 0;
    virtual void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) = 0;
};

// Something drawn over the screen after the cameras: screen-space canvases.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual int OverlayOrder() const = 0;
    virtual void DrawOverlay(const RenderContext& ctx, Painter& painter) = 0;
};

// Per-engine lists of enabled cameras, drawables and overlays, in enable order, and the screen
// size (engine::Engine::Slot<RenderRegistry>()).
class RenderRegistry {
public:
    template <class T>
    struct Entry {
        T* item;
        uint64_t sequence;
    };

    void Add(Camera* c) { cameras_.push_back({c, next_++}); }
    void Remove(Camera* c) { Erase(cameras_, c); }
    void Add(WorldDrawable* d) { drawables_.push_back({d, next_++}); }
    void Remove(WorldDrawable* d) { Erase(drawables_, d); }
    void Add(ScreenOverlay* o) { overlays_.push_back({o, next_++}); }
    void Remove(ScreenOverlay* o) { Erase(overlays_, o); }

    const std::vector<Entry<Camera>>& Cameras() const { return cameras_; }
    const std::vector<Entry<WorldDrawable>>& Drawables() const { return drawables_; }
    const std::vector<Entry<ScreenOverlay>>& Overlays() const { return overlays_; }

    int screenWidth = 1920;
    int screenHeight = 1080;

private:
    template <class T>
    static void Erase(std::vector<Entry<T>>& v, T* item) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry<T>& e) { return e.item == item; }), v.end());
    }
    std::vector<Entry<Camera>> cameras_;
    std::vector<Entry<WorldDrawable>> drawables_;
    std::vector<Entry<ScreenOverlay>> overlays_;
    uint64_t next_ = 1;
};

}  // namespace render
