/*
 * Lays out a root canvas and draws the graphics beneath it. Each drawing pass sizes the root rect
 * when the canvas follows the screen, then walks the object tree depth-first into two lists:
 * entries_, one per visible graphic with its inherited state, and steps_, the paint order with
 * shaped masks opened and closed around their descendants. Draw replays the steps, and an overlay
 * may start late when a cover hides what lies below. Nested canvases draw nothing themselves, as
 * the root's walk includes them.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/render/ScreenCover.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

RectTransform& Canvas::GetRectTransform() const {
    auto* rt = ui::GetRectTransform(*this);
    if (!rt) rt = GetGameObject().AddComponent<RectTransform>();
    return *rt;
}

// Called for its side effect: it adds the RectTransform if the object has none.
void Canvas::OnCreate() { GetRectTransform(); }

void Canvas::OnEnable() {
    auto& reg = GetEngine().Slot<render::RenderRegistry>();
    // Registered for both passes whatever the mode; DrawOverlay and DrawWorld each turn away the
    // modes they don't serve, so renderMode can change while the canvas is enabled.
    reg.Add(static_cast<render::ScreenOverlay*>(this));
    reg.Add(static_cast<render::WorldDrawable*>(this));
    UpdateRootRect();
}

void Canvas::OnDisable() {
    auto& reg = GetEngine().Slot<render::RenderRegistry>();
    reg.Remove(static_cast<render::ScreenOverlay*>(this));
    reg.Remove(static_cast<render::WorldDrawable*>(this));
}

bool Canvas::IsRootCanvas() const {
    engine::GameObject* parent = GetGameObject().ParentObject();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas found, so the outermost one wins.
    for (engine::GameObject* g = GetGameObject().ParentObject(); g; g = g->ParentObject())
        if (auto* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

const render::Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (auto* cam = worldCamera.Get()) return cam;
    // Can still be null in a camera mode; Mapper then maps as an overlay.
    return render::Camera::Main();
}

UIScreenMapper Canvas::Mapper() const {
    UIScreenMapper m;
    const render::Camera* cam = EventCamera();
    m.overlay = cam == nullptr;
    if (cam) m.projection = cam->Projection();
    return m;
}

void Canvas::UpdateRootRect() {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto& reg = GetEngine().Slot<render::RenderRegistry>();
    const float w = static_cast<float>(reg.screenWidth), h = static_cast<float>(reg.screenHeight);
    if (auto* scaler = GetGameObject().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        scaleFactor = scaler->ComputeScaleFactor(w, h);
    // Written as a negation so that NaN is caught along with zero and negative values, before the
    // divisions below.
    if (!(scaleFactor > 0)) scaleFactor = 1;
    RectTransform& rt = GetRectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    // Size times scale gives back the screen: at 1920x1080 with factor 2 the rect is 960x540,
    // scaled by 2 and centred on (960, 540).
    rt.SetSizeDelta({w / scaleFactor, h / scaleFactor});
    const render::Camera* cam = EventCamera();
    if (renderMode == RenderMode::ScreenSpaceCamera && cam) {
        render::CameraProjection proj = cam->Projection();
        Vector3 forward = proj.rotation * Vector3::Forward();
        // One canvas unit must span scaleFactor pixels at the plane's distance: with 0.01 world
        // units per pixel and factor 2, the scale is 0.02.
        float s = proj.UnitsPerPixel(planeDistance) * scaleFactor;
        rt.SetRotation(proj.rotation);
        rt.SetLocalScale({s, s, s});
        rt.SetPosition(proj.position + forward * planeDistance);
    } else {
        rt.SetLocalRotation(engine::Quaternion::Identity());
        rt.SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
        rt.SetLocalPosition({w * 0.5f, h * 0.5f, 0});
    }
}

namespace {

Rect ScreenBounds(const UIScreenMapper& m, const WorldMatrix& world, const Rect& r) {
    const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Under rotation or perspective any corner may be the extreme one, so all four are projected.
    // The result is axis-aligned and can be larger than the rotated rect itself.
    for (const auto& c : corners) {
        Vector2 s = m.ToScreen(world.Point(c));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rects that don't meet give a zero size, not a negative one: x ranges 0..10 and 20..30 yield
    // x = 20 and width max(0, 10 - 20) = 0. Draw skips such clips.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Passed by value down the walk, so what a node changes reaches its descendants but not its
// siblings.
struct WalkState {
    float alpha;
    bool raycasts;
    bool clipped;
    Rect clip;
    WorldMatrix parent;
};

// Depth-first over the active objects of the canvas tree, carrying what ancestors give their
// descendants.
void Walk(const std::vector<CanvasTree::Node>& nodes, size_t at, WalkState state, const UIScreenMapper& mapper,
          bool isRoot, std::vector<Canvas::Entry>& out, std::vector<Canvas::DrawStep>* steps) {
    using Step = Canvas::DrawStep;
    const CanvasTree::Node& node = nodes[at];
    // Returning here drops the whole subtree, because the caller steps on to this node's end.
    if (!node.state->alive || !node.object->ActiveSelf()) return;
    const engine::Transform& tr = node.object->GetTransform();
    const WorldMatrix world = isRoot ? WorldMatrix::Of(tr) : state.parent * WorldMatrix::FromLocal(tr);
    const UiParts none;
    const UiParts* parts = node.parts ? node.parts : &none;
    if (auto* group = parts->group; group && group->IsAlive() && group->Enabled()) {
        // Group alphas multiply: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group ignores its
        // parents.
        state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        state.raycasts = (group->ignoreParentGroups ? true : state.raycasts) && group->blocksRaycasts;
    }
    // Applied before the node's own graphic is recorded, so a rect mask clips that graphic as well
    // as the descendants.
    if (auto* mask = parts->mask; mask && mask->IsAlive() && mask->Enabled()) {
        if (auto* rt = dynamic_cast<const RectTransform*>(&tr)) {
            Rect r = ScreenBounds(mapper, world, rt->GetRect());
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    const Mask* shaped =
        parts->shapedMask && parts->shapedMask->IsAlive() && parts->shapedMask->Enabled() ? parts->shapedMask : nullptr;
    bool masking = false;
    // Taken before the push, so the Mask and Unmask steps can name this entry after descendants
    // have added theirs.
    const size_t own = out.size();
    if (auto* graphic = parts->graphic; graphic && graphic->IsAlive() && graphic->Enabled()) {
        graphic->SetDepth(static_cast<int>(out.size()));
        out.push_back(
            {graphic, state.alpha, state.raycasts && graphic->raycastTarget, state.clipped, state.clip, world});
        // A shaped mask needs a live, enabled graphic on its own object to supply the shape;
        // without one it masks nothing.
        masking = shaped != nullptr;
        // A shown mask graphic is painted before its mask opens. With one child graphic the steps
        // are Graphic 0, Mask 0, Graphic 1, Unmask 0.
        if (steps && (!masking || shaped->showMaskGraphic)) steps->push_back({Step::Kind::Graphic, own});
        if (steps && masking) steps->push_back({Step::Kind::Mask, own});
    }
    if (masking) {
        // What the mask clips is hit only inside its rect.
        if (auto* rt = dynamic_cast<const RectTransform*>(&tr)) {
            Rect r = ScreenBounds(mapper, world, rt->GetRect());
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    state.parent = world;
    // Nodes are stored flat in depth-first order, with `end` one past the subtree. If the first
    // child is 1 and its end is 4, the next child is 4.
    for (size_t child = at + 1; child < node.end; child = nodes[child].end)
        Walk(nodes, child, state, mapper, false, out, steps);
    if (steps && masking) steps->push_back({Step::Kind::Unmask, own});
}

constexpr size_t kNoStep = static_cast<size_t>(-1);

// The step drawing `graphic` when it is drawn there in full: unfaded, unclipped and not inside
// a shaped mask.
size_t CoveringStep(const Graphic& graphic, const std::vector<Canvas::Entry>& entries,
                    const std::vector<Canvas::DrawStep>& steps) {
    using Step = Canvas::DrawStep;
    int openMasks = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.kind == Step::Kind::Mask) ++openMasks;
        if (step.kind == Step::Kind::Unmask) --openMasks;
        if (step.kind != Step::Kind::Graphic || entries[step.entry].graphic != &graphic) continue;
        const Canvas::Entry& e = entries[step.entry];
        // The first step that draws the graphic decides. Its own mask, if any, opens only after
        // that step and so doesn't count against it.
        return openMasks == 0 && !e.clipped && e.alpha >= 1.0f ? i : kNoStep;
    }
    return kNoStep;
}

// Where an overlay is drawn among the overlays: by overlay order, then enable order.
std::optional<std::pair<int, size_t>> OverlayRank(const render::RenderRegistry& reg,
                                                  const render::ScreenOverlay* overlay) {
    const auto& overlays = reg.Overlays();
    // Pairs compare by order first, then by index: (0, 3) is drawn before (1, 0). An overlay that
    // isn't registered has no rank.
    for (size_t i = 0; i < overlays.size(); ++i)
        if (overlays[i].item == overlay) return std::pair{overlay->OverlayOrder(), i};
    return std::nullopt;
}

}  // namespace

// The result refers to entries_, which the next call or the next Draw overwrites. It uses the root
// rect as last laid out.
const std::vector<Canvas::Entry>& Canvas::CollectGraphics() {
    entries_.clear();
    if (IsActiveAndEnabled())
        Walk(tree_.Nodes(GetEngine().Slot<UIRegistry>(), GetGameObject()), 0, {1, true, false, {}, {}}, Mapper(), true,
             entries_, nullptr);
    return entries_;
}

// Index of the first step worth drawing; steps_.size() means none. Reads entries_ and steps_, so
// the walk must have filled them first.
size_t Canvas::FirstSeenStep() {
    engine::Engine& engine = GetEngine();
    const auto& reg = engine.Slot<render::RenderRegistry>();
    const auto covering = render::ScreenCovers::Of(engine).CoveringGraphics(reg.screenWidth, reg.screenHeight);
    if (covering.empty()) return 0;
    const auto mine = OverlayRank(reg, this);
    size_t first = 0;
    for (const engine::Component* component : covering) {
        const auto* graphic = dynamic_cast<const Graphic*>(component);
        Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
        if (!canvas) continue;
        Canvas* root = canvas->RootCanvas();
        if (root == this) {
            if (size_t at = CoveringStep(*graphic, entries_, steps_); at != kNoStep) {
                // Its film was drawn onto the screen already.
                if (component == render::ScreenCovers::Of(engine).filmedOnScreen) ++at;
                // The topmost cover wins: with covers at steps 3 and 7, drawing starts at 7, or at
                // 8 if the one at 7 was already filmed onto the screen.
                first = std::max(first, at);
            }
            continue;
        }
        const auto theirs = OverlayRank(reg, root);
        // A cover on a canvas drawn later hides this one entirely, provided that canvas really
        // draws it in full.
        if (mine && theirs && *mine < *theirs && root->DrawsCovering(*graphic)) return steps_.size();
    }
    return first;
}

// Asked of another canvas while this or a third one is drawing. The mode checks match those of
// DrawOverlay, and local lists leave entries_ and steps_ untouched.
bool Canvas::DrawsCovering(const Graphic& graphic) {
    if (!IsActiveAndEnabled() || !IsRootCanvas() || renderMode == RenderMode::WorldSpace) return false;
    if (renderMode == RenderMode::ScreenSpaceCamera && EventCamera()) return false;
    std::vector<Entry> entries;
    std::vector<DrawStep> steps;
    Walk(tree_.Nodes(GetEngine().Slot<UIRegistry>(), GetGameObject()), 0, {1, true, false, {}, {}}, Mapper(), true,
         entries, &steps);
    return CoveringStep(graphic, entries, steps) != kNoStep;
}

void Canvas::Draw(const render::RenderContext& ctx, render::Painter& painter, const UIScreenMapper& mapper,
                  bool overlay) {
    entries_.clear();
    steps_.clear();
    Walk(tree_.Nodes(GetEngine().Slot<UIRegistry>(), GetGameObject()), 0, {1, true, false, {}, {}}, mapper, true,
         entries_, &steps_);
    UIDrawContext dc{painter, ctx, mapper, 1, {}};
    // What a cover hides is not drawn.
    for (size_t at = overlay ? FirstSeenStep() : 0; at < steps_.size(); ++at) {
        const DrawStep& step = steps_[at];
        const Entry& e = entries_[step.entry];
        // A mask's shape does not fade with its canvas groups.
        if (step.kind == DrawStep::Kind::Graphic && e.alpha <= 0) continue;
        if (e.clipped) {
            // A mask's two steps share one entry and so one clip, which means both are skipped or
            // neither, and the painter's mask calls stay paired.
            if (e.clip.width <= 0 || e.clip.height <= 0) continue;
            painter.SetClip(e.clip.x, e.clip.y, e.clip.XMax(), e.clip.YMax());
        }
        dc.alpha = step.kind == DrawStep::Kind::Graphic ? e.alpha : 1.0f;
        dc.world = e.world;
        if (step.kind == DrawStep::Kind::Mask) painter.BeginMask();
        if (step.kind == DrawStep::Kind::Unmask) painter.BeginUnmask();
        // A mask's graphic is drawn again for Unmask, with the same transform and clip as for
        // Mask.
        e.graphic->Draw(dc);
        if (step.kind == DrawStep::Kind::Mask) painter.EndMask();
        if (step.kind == DrawStep::Kind::Unmask) painter.EndUnmask();
        if (e.clipped) painter.ResetClip();
    }
}

void Canvas::DrawOverlay(const render::RenderContext& ctx, render::Painter& painter) {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    // A camera canvas without a camera is drawn as an overlay.
    if (renderMode == RenderMode::ScreenSpaceCamera && EventCamera()) return;
    // Must precede Draw, since the walk starts from the root's world matrix.
    UpdateRootRect();
    Draw(ctx, painter, Mapper(), true);
}

int Canvas::CullingLayer() const { return GetGameObject().Layer(); }

Vector3 Canvas::SortPosition() const { return GetTransform().Position(); }

void Canvas::DrawWorld(const render::RenderContext& ctx, render::Painter& painter,
                       const render::CameraProjection& proj) {
    if (!IsRootCanvas() || renderMode == RenderMode::ScreenSpaceOverlay) return;
    if (renderMode == RenderMode::ScreenSpaceCamera) {
        // A camera canvas is drawn by its own camera only, while a world-space canvas accepts
        // whichever camera is rendering.
        if (ctx.camera != EventCamera()) return;
        UpdateRootRect();
    }
    UIScreenMapper m;
    m.overlay = false;
    // Uses the projection of the pass instead of Mapper(), whose event camera may differ from the
    // one drawing a world-space canvas.
    m.projection = proj;
    Draw(ctx, painter, m, false);
}

}  // namespace ui
