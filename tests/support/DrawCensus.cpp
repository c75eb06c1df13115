#include "tests/support/DrawCensus.h"
#include "tests/support/ScreenBoxes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RaycastArea.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace testsupport {
namespace {

using Box = PixelBox;

std::string Px(const Box& b) {
    std::ostringstream out;
    out << "[" << std::lround(b.x0) << "," << std::lround(b.y0) << " .. " << std::lround(b.x1) << ","
        << std::lround(b.y1) << "]";
    return out.str();
}

bool Skipped(const engine::GameObject& g, const DrawCensusOptions& options) {
    for (const engine::Transform* t = &g.GetTransform(); t; t = t->Parent())
        if (std::find(options.skip.begin(), options.skip.end(), t->GetGameObject().Name()) != options.skip.end())
            return true;
    return false;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names that say a picture belongs there.
bool PictureName(const std::string& name) {
    for (const char* picture : {"Icon", "Picture", "Preview", "Avatar", "Portrait"})
        if (EndsWith(name, picture)) return true;
    return false;
}

// A box holding buttons of its own is a panel (a preview card), not a picture.
bool HoldsControls(const engine::GameObject& o) {
    for (const ui::Button* b : o.GetComponentsInChildren<ui::Button>(true))
        if (&b->GetGameObject() != &o) return true;
    return false;
}

// The part of a graphic's rect left by the masks above it, on a screen canvas; none when hidden.
std::optional<Box> GraphicBox(const ui::Graphic& g) {
    const ui::RectTransform* rt = g.GetRectTransform();
    if (!rt) return std::nullopt;
    const ui::Canvas* canvas = g.GetGameObject().GetComponentInParent<ui::Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled() || canvas->renderMode != ui::RenderMode::ScreenSpaceOverlay)
        return std::nullopt;
    Box b = CornersBox(rt->GetWorldCorners());
    for (engine::Transform* t = rt->GetTransform().Parent(); t; t = t->Parent()) {
        engine::GameObject& o = t->GetGameObject();
        auto* mask = o.GetComponent<ui::RectMask2D>();
        auto* shaped = o.GetComponent<ui::Mask>();
        auto* rect = o.GetComponent<ui::RectTransform>();
        if (((mask && mask->Enabled()) || (shaped && shaped->Enabled())) && rect)
            b = b.Intersect(CornersBox(rect->GetWorldCorners()));
    }
    if (b.Empty(0.5f)) return std::nullopt;
    return b;
}

// The corners of what a world renderer draws, in world space: a sprite's quad and a text's lines
// in their local plane, otherwise its bounds; none when it states no extent at all.
std::vector<engine::Vector3> WorldCorners(const render::Renderer& r) {
    std::vector<engine::Vector3> corners;
    auto plane = [&](float x0, float y0, float w, float h) {
        const engine::Transform& t = r.GetTransform();
        for (int i = 0; i < 4; ++i)
            corners.push_back(t.TransformPoint({x0 + ((i & 1) ? w : 0), y0 + ((i & 2) ? h : 0), 0}));
    };
    if (auto* sprite = dynamic_cast<const render::SpriteRenderer*>(&r)) {
        const engine::Vector2 extent = sprite->sprite ? sprite->sprite->Bounds() : sprite->size;
        const engine::Vector2 pivot = sprite->sprite ? sprite->sprite->Pivot() : engine::Vector2{0.5f, 0.5f};
        plane(-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y);
        return corners;
    }
    if (auto* text = dynamic_cast<const render::TextRenderer*>(&r); text && text->RenderedWidth() > 0) {
        // Centred on the object, or started or ended there by its alignment.
        const float w = text->RenderedWidth(), h = text->RenderedHeight();
        const float x0 = text->alignment == render::TextHAlign::Left    ? 0
                         : text->alignment == render::TextHAlign::Right ? -w
                                                                        : -w / 2;
        plane(x0, -h / 2, w, h);
        return corners;
    }
    if (auto* line = dynamic_cast<const render::LineRenderer*>(&r)) {
        for (const engine::Vector3& p : line->positions)
            corners.push_back(line->useWorldSpace ? p : r.GetTransform().TransformPoint(p));
        return corners;
    }
    const render::Bounds bounds = r.WorldBounds();
    if (bounds.size.x == 0 && bounds.size.y == 0 && bounds.size.z == 0) return corners;
    const engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
    for (int i = 0; i < 8; ++i)
        corners.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    return corners;
}

// The screen box of a world renderer through an enabled camera that films its layer onto the
// screen with the renderer in its view; none when no such camera films it. A renderer that
// states no extent at all (an overlay drawn over the view) is looked for on the whole screen.
// A renderer filmed into a texture is left on: the picture on screen is made of it.
std::optional<Box> WorldBox(engine::Engine& e, const render::Renderer& r, const Box& screen) {
    const int layer = r.GetGameObject().Layer();
    const std::vector<engine::Vector3> corners = WorldCorners(r);
    for (render::Camera* cam : e.FindObjectsOfType<render::Camera>())
        if (cam->IsActiveAndEnabled() && cam->TargetTexture() && (cam->cullingMask & (1u << (layer & 31))))
            return std::nullopt;
    for (render::Camera* cam : e.FindObjectsOfType<render::Camera>()) {
        if (!cam->IsActiveAndEnabled() || cam->TargetTexture()) continue;
        if (!(cam->cullingMask & (1u << (layer & 31)))) continue;
        if (corners.empty()) {
            // Looked for everywhere when it stands in the view.
            const engine::Vector3 at = cam->WorldToScreenPoint(r.GetTransform().Position());
            if (at.z >= cam->nearClipPlane && at.z <= cam->farClipPlane && at.x >= 0 && at.y >= 0 &&
                at.x <= screen.x1 && at.y <= screen.y1)
                return screen;
            continue;
        }
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        bool near = false, far = false;
        for (const engine::Vector3& corner : corners) {
            const engine::Vector3 s = cam->WorldToScreenPoint(corner);
            near = near || s.z >= cam->nearClipPlane;
            far = far || s.z <= cam->farClipPlane;
            b.x0 = std::min(b.x0, s.x);
            b.y0 = std::min(b.y0, s.y);
            b.x1 = std::max(b.x1, s.x);
            b.y1 = std::max(b.y1, s.y);
        }
        if (near && far && b.Grown(2).Meets(screen)) return b;
    }
    return std::nullopt;
}

bool OutlineOff(const render::PropertyBag& p, std::string& why) {
    if (p.IsKeywordEnabled("_USEBREATHINGLIGHT_ON") && p.GetFloat("_BorderThickness") <= 0) {
        why = "turns its outline on at zero thickness";
        return true;
    }
    // An outline colour on a material not turned off, with nothing to draw it at. An intensity of
    // zero turns the outline off as well (a highlight at rest).
    const bool dimmed = p.HasProperty("_BorderIntensity") && p.GetFloat("_BorderIntensity") <= 0;
    if (!p.IsKeywordEnabled("_USEBREATHINGLIGHT_OFF") && !dimmed && p.HasProperty("_BorderColor") &&
        p.GetColor("_BorderColor", engine::Color::Black()).a > 0.02f && p.GetFloat("_BorderThickness") <= 0 &&
        !p.HasProperty("_FillAmount")) {
        why = "carries an outline colour at zero thickness";
        return true;
    }
    return false;
}

struct Candidate {
    engine::Component* component;
    Box box;
    std::string path;
};

int DrawnPixels(const render::Texture& frame, const render::Texture& empty, Box box, int tolerance) {
    const int w = frame.Width(), h = frame.Height();
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0))),
              x1 = std::min(w, static_cast<int>(std::ceil(box.x1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0))),
              y1 = std::min(h, static_cast<int>(std::ceil(box.y1)));
    int drawn = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const render::Pixel a = frame.AtScreen(x, y), b = empty.AtScreen(x, y);
            if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance)
                ++drawn;
        }
    return drawn;
}

}  // namespace

DrawCensusResult TakeDrawCensus(engine::Engine& e, const DrawCensusOptions& options) {
    DrawCensusResult result;
    render::RenderSystem& rs = render::RenderSystem::Install(e);
    rs.RenderFrame(e);
    const Box screen{0, 0, static_cast<float>(rs.ScreenWidth()), static_cast<float>(rs.ScreenHeight())};

    std::vector<Candidate> candidates;
    for (ui::Graphic* g : e.FindObjectsOfType<ui::Graphic>()) {
        engine::GameObject& o = g->GetGameObject();
        if (!g->IsActiveAndEnabled() || Skipped(o, options)) continue;
        // A faint tint (a scroll view's shade) is seen through, not looked at.
        if (g->EffectiveColor().a * ui::CanvasGroup::EffectiveAlpha(o) < 0.06f) continue;
        if (auto* mask = o.GetComponent<ui::Mask>(); mask && mask->Enabled() && !mask->showMaskGraphic) continue;
        if (dynamic_cast<ui::RaycastArea*>(g)) continue;  // takes the pointer, draws nothing
        // An empty fill (a bar at zero) shows nothing by design.
        if (auto* image = dynamic_cast<ui::Image*>(g);
            image && image->type == ui::Image::Type::Filled && image->FillAmount() <= 0.001f)
            continue;
        if (const auto& m = g->Material();
            m && ((m->HasProperty("_FillAmount") && m->GetFloat("_FillAmount") <= 0.001f) ||
                  (m->HasProperty("_CompletionValue") && m->GetFloat("_CompletionValue") <= 0.001f)))
            continue;
        if (auto* text = dynamic_cast<ui::Text*>(g);
            text && text->GetText().find_first_not_of(" \t\r\n") == std::string::npos)
            continue;
        std::optional<Box> box = GraphicBox(*g);
        if (!box || !box->Meets(screen)) continue;
        const std::string path = ObjectPath(o);
        std::string why;
        if (g->Material() && OutlineOff(*g->Material(), why)) result.faults.push_back(path + " " + why);
        if (auto* image = dynamic_cast<ui::Image*>(g)) {
            if (image->sprite && !image->sprite->GetTexture())
                result.faults.push_back(path + " shows a sprite without a texture");
            if (!image->sprite && PictureName(o.Name()) && !HoldsControls(o))
                result.faults.push_back(path + " is an empty box where a picture belongs");
        }
        if (auto* raw = dynamic_cast<ui::RawImage*>(g);
            raw && !raw->texture && !(raw->Material() && raw->Material()->GetTexture("_MainTex")))
            result.faults.push_back(path + " shows no texture");
        candidates.push_back({g, box->Intersect(screen), path});
    }
    for (render::Renderer* r : e.FindObjectsOfType<render::Renderer>()) {
        engine::GameObject& o = r->GetGameObject();
        if (!r->IsActiveAndEnabled() || Skipped(o, options)) continue;
        if (dynamic_cast<render::ParticleSystem*>(r)) continue;  // empty between bursts by design
        if (auto* line = dynamic_cast<render::LineRenderer*>(r); line && line->PositionCount() < 2) continue;
        if (auto* text = dynamic_cast<render::TextRenderer*>(r);
            text && (text->text.find_first_not_of(" \t\r\n") == std::string::npos || text->color.a <= 0.02f))
            continue;
        // Shrunk to nothing: hidden by its owner (a prompt between showings).
        if (const engine::Vector3 scale = r->GetTransform().LossyScale();
            std::abs(scale.x) < 1e-4f && std::abs(scale.y) < 1e-4f && std::abs(scale.z) < 1e-4f)
            continue;
        const render::PropertyBag p = r->EffectiveProperties();
        if (p.GetColor("_Color", engine::Color::White()).a <= 0.02f) continue;
        if (p.HasProperty("_Alpha") && p.GetFloat("_Alpha", 1) <= 0.02f) continue;
        if (p.HasProperty("_Fade") && p.GetFloat("_Fade", 1) <= 0.02f) continue;
        // Slid a whole size aside: out of sight by design (an open door's leaf).
        if (dynamic_cast<render::SpriteRenderer*>(r) &&
            (std::abs(p.GetFloat("_DisplacementX", 0)) >= 1 || std::abs(p.GetFloat("_DisplacementY", 0)) >= 1))
            continue;
        std::optional<Box> box = WorldBox(e, *r, screen);
        if (!box) continue;
        // A renderer seen edge-on has a box of no width or height: give it a few pixels to show in.
        Box shown = *box;
        if (shown.x1 - shown.x0 < 1) shown = {shown.x0 - 2, shown.y0, shown.x1 + 2, shown.y1};
        if (shown.y1 - shown.y0 < 1) shown = {shown.x0, shown.y0 - 2, shown.x1, shown.y1 + 2};
        if (!shown.Meets(screen)) continue;
        const std::string path = ObjectPath(o);
        std::string why;
        if (OutlineOff(p, why)) result.faults.push_back(path + " " + why);
        if (auto* sprite = dynamic_cast<render::SpriteRenderer*>(r)) {
            if (sprite->sprite && !sprite->sprite->GetTexture())
                result.faults.push_back(path + " shows a sprite without a texture");
            if (!sprite->sprite && PictureName(o.Name()))
                result.faults.push_back(path + " is an empty box where a picture belongs");
        }
        candidates.push_back({r, shown.Intersect(screen), path});
    }

    // Everything counted off, over a mid grey that black and white both stand out from: the frame
    // each renderer is measured against.
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    std::vector<std::pair<render::Camera*, engine::Color>> backgrounds;
    for (render::Camera* cam : e.FindObjectsOfType<render::Camera>()) {
        backgrounds.emplace_back(cam, cam->backgroundColor);
        cam->backgroundColor = grey;
    }
    // Screens without a camera clear to black: one that films nothing lays the grey under them.
    engine::GameObject* backdrop = e.CreateObject("DrawCensusBackdrop");
    auto* clear = backdrop->AddComponent<render::Camera>();
    clear->cullingMask = 0;
    clear->depth = -1e6f;
    clear->backgroundColor = grey;
    for (const Candidate& c : candidates) c.component->SetEnabled(false);
    rs.RenderFrame(e);
    ++result.frames;
    const render::Texture empty = rs.Screen();

    // Batches of renderers whose boxes do not meet, each batch drawn in one frame.
    std::vector<std::vector<const Candidate*>> batches;
    for (const Candidate& c : candidates) {
        const Box grown = c.box.Grown(2);
        bool placed = false;
        for (auto& batch : batches) {
            const bool meets = std::any_of(batch.begin(), batch.end(),
                                           [&](const Candidate* o) { return o->box.Grown(2).Meets(grown); });
            if (!meets) {
                batch.push_back(&c);
                placed = true;
                break;
            }
        }
        if (!placed) batches.push_back({&c});
    }
    for (const auto& batch : batches) {
        for (const Candidate* c : batch) c->component->SetEnabled(true);
        rs.RenderFrame(e);
        ++result.frames;
        const render::Texture& frame = rs.Screen();
        for (const Candidate* c : batch) {
            ++result.counted;
            if (DrawnPixels(frame, empty, c->box.Grown(1), options.tolerance) == 0)
                result.faults.push_back(c->path + " covers no pixels where it stands " + Px(c->box));
        }
        for (const Candidate* c : batch) c->component->SetEnabled(false);
    }
    for (const Candidate& c : candidates) c.component->SetEnabled(true);
    for (auto& [cam, colour] : backgrounds) cam->backgroundColor = colour;
    backdrop->SetActive(false);
    engine::Destroy(backdrop);
    rs.RenderFrame(e);
    return result;
}

}  // namespace testsupport
