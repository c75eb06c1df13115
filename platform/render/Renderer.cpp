#include "platform/render/Renderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
// Screen pixels of outline per unit of "_OutlineWidth".
constexpr float kOutlinePixelsPerUnit = 2000.0f;
}  // namespace

Material& Renderer::GetMaterial() {
    if (!ownMaterial_) {
        material_ = material_ ? material_->Instance() : std::make_shared<Material>("Default", "Default (Instance)");
        ownMaterial_ = true;
    }
    return *material_;
}

PropertyBag Renderer::EffectiveProperties() const {
    PropertyBag bag;
    if (material_) bag = *material_;
    bag.MergeFrom(block_);
    return bag;
}

engine::Color Renderer::Tinted(engine::Color base) const {
    engine::Color tint = engine::Color::White();
    float alpha = 1.0f;
    if (block_.HasProperty("_Color")) tint = block_.GetColor("_Color");
    else if (material_ && material_->HasProperty("_Color")) tint = material_->GetColor("_Color");
    if (block_.HasProperty("_Alpha")) alpha = block_.GetFloat("_Alpha", 1.0f);
    else if (material_ && material_->HasProperty("_Alpha")) alpha = material_->GetFloat("_Alpha", 1.0f);
    // A light's intensity scales how strongly it covers what lies under it.
    if (material_ && material_->HasProperty("_Intense")) alpha *= std::max(0.0f, material_->GetFloat("_Intense", 1.0f));
    engine::Color c = base * tint;
    c.a = std::clamp(c.a * alpha, 0.0f, 1.0f);
    return c;
}

namespace {

// Hue in turns, saturation and value in 0..1.
void ToHsv(engine::Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    if (d <= 0) h = 0;
    else if (mx == c.r) h = std::fmod((c.g - c.b) / d + 6.0f, 6.0f) / 6.0f;
    else if (mx == c.g) h = ((c.b - c.r) / d + 2.0f) / 6.0f;
    else h = ((c.r - c.g) / d + 4.0f) / 6.0f;
}

engine::Color FromHsv(float h, float s, float v, float a) {
    h = h - std::floor(h);
    float k[3] = {5, 3, 1};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        float t = std::fmod(k[i] + h * 6.0f, 6.0f);
        out[i] = v - v * s * std::max(0.0f, std::min({t, 4.0f - t, 1.0f}));
    }
    return {out[0], out[1], out[2], a};
}

}  // namespace

engine::Color Renderer::Shaded(engine::Color base) const {
    const LayeredProperties p = Properties();
    engine::Color c = Tinted(base);
    float h, s, v;
    ToHsv(c, h, s, v);
    h += p.GetFloat("_Layer1Hue") * 0.1f;
    s = std::clamp(s + p.GetFloat("_Layer1Saturation"), 0.0f, 1.0f);
    v = std::clamp(v + p.GetFloat("_Layer1Value") + p.GetFloat("_Layer1Brightness"), 0.0f, 1.0f);
    engine::Color out = FromHsv(h, s, v, c.a);
    float contrast = 1.0f + p.GetFloat("_Layer1Contrast");
    Vector4 dev = p.GetVector("_Layer1RGBDeviation", {1, 1, 1, 0});
    auto adjust = [&](float x, float d) { return std::clamp(((x - 0.5f) * contrast + 0.5f) * d, 0.0f, 1.0f); };
    out = {adjust(out.r, dev.x), adjust(out.g, dev.y), adjust(out.b, dev.z), out.a};
    // The ghost look grows with "_IsGhost" (the ghost rise tweens it up past 1): 45% alpha at 1.
    out.a *= 1.0f - 0.55f * std::clamp(p.GetFloat("_IsGhost"), 0.0f, 1.0f);
    return out;
}

void Renderer::DrawStandIn(Painter& painter, float x0, float y0, float x1, float y1, engine::Color base, bool box,
                           const PropertyBag* globals) const {
    const LayeredProperties p = Properties();
    const float ring = p.GetFloat("_Extrusion") * 40.0f;
    const float outline = p.GetFloat("_OutlineWidth") * kOutlinePixelsPerUnit;
    // Off the clip area, or fully transparent (the outline and ring take the fill's alpha):
    // nothing to draw.
    const float reach = std::max(ring, 0.0f) + std::max(outline, 0.0f);
    if (!painter.MayCover(x0 - reach, y0 - reach, x1 + reach, y1 + reach)) return;
    engine::Color c = Shaded(base);
    if (!(c.a > 0)) return;
    const float intensity = std::clamp(p.GetFloat("_HighlightIntensity"), 0.0f, 1.0f);
    if (intensity > 0) {
        const engine::Color h = p.GetColor("_HighlightColor");
        c = {c.r + (h.r - c.r) * intensity, c.g + (h.g - c.g) * intensity, c.b + (h.b - c.b) * intensity, c.a};
    }
    auto fill = [&](float grow, PaintColor pc) {
        if (box) painter.FillRect(x0 - grow, y0 - grow, x1 + grow, y1 + grow, pc);
        else painter.FillEllipse({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, (x1 - x0) * 0.5f + grow, (y1 - y0) * 0.5f + grow, pc);
    };
    if (outline > 0) {
        const engine::Color o = p.GetColor("_OutlineColor", engine::Color::Black());
        fill(std::max(ring, 0.0f) + outline, {o.r, o.g, o.b, o.a * c.a});
    }
    if (ring > 0) fill(ring, {0.05f, 0.05f, 0.08f, c.a});
    PaintEffect shade;
    if (globals) {
        const engine::Color s = globals->GetColor("_ShadowColor0", engine::Color::Black());
        shade.shadowColor = {s.r, s.g, s.b, s.a};
        shade.celShadow = std::clamp(globals->GetFloat("_CelShadow"), 0.0f, 1.0f);
        shade.diffuseShadow = std::clamp(globals->GetFloat("_DiffuseShadow"), 0.0f, 1.0f);
    }
    const bool shaded = shade.Any();
    const PaintEffect kept = painter.Effect();
    if (shaded) painter.SetEffect(shade);
    fill(0, {c.r, c.g, c.b, c.a});
    if (shaded) painter.SetEffect(kept);
}

namespace {

// A transform's local-to-world map as one affine matrix: world = m * local + t. Made once for
// the eight corners of a box instead of walking the parents for each corner.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    engine::Vector3 t;

    static Affine Of(const engine::Transform& leaf) {
        Affine out;
        for (const engine::Transform* at = &leaf; at; at = at->Parent()) {
            // The local map: rotation after scale, then the local position.
            const engine::Quaternion q = at->LocalRotation();
            const engine::Vector3 s = at->LocalScale();
            const engine::Vector3 cols[3] = {q * engine::Vector3{s.x, 0, 0}, q * engine::Vector3{0, s.y, 0},
                                             q * engine::Vector3{0, 0, s.z}};
            Affine local;
            for (int c = 0; c < 3; ++c) {
                local.m[0][c] = cols[c].x;
                local.m[1][c] = cols[c].y;
                local.m[2][c] = cols[c].z;
            }
            local.t = at->LocalPosition();
            out = local.Then(out);
        }
        return out;
    }
    // This map applied after `inner`.
    Affine Then(const Affine& inner) const {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * inner.m[0][j] + m[i][1] * inner.m[1][j] + m[i][2] * inner.m[2][j];
        r.t = Apply(inner.t);
        return r;
    }
    engine::Vector3 Apply(engine::Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
};

engine::Vector3 Corner(const Bounds& local, int i) {
    return local.center + engine::Vector3{(i & 1 ? 0.5f : -0.5f) * local.size.x, (i & 2 ? 0.5f : -0.5f) * local.size.y,
                                          (i & 4 ? 0.5f : -0.5f) * local.size.z};
}

}  // namespace

Bounds Renderer::TransformBounds(const engine::Transform& t, const Bounds& local) {
    Bounds out{t.TransformPoint(Corner(local, 0)), {}};
    for (int i = 1; i < 8; ++i) out.Encapsulate({t.TransformPoint(Corner(local, i)), {}});
    return out;
}

void Renderer::ScreenBox(const CameraProjection& proj, const engine::Transform& t, const Bounds& local, float& x0,
                         float& y0, float& x1, float& y1) {
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    const Affine world = Affine::Of(t);
    for (int i = 0; i < 8; ++i) {
        engine::Vector3 s = proj.WorldToScreenPoint(world.Apply(Corner(local, i)));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
}

Bounds Renderer::WorldBounds() const { return {GetTransform().Position(), {}}; }

int Renderer::CullingLayer() const { return GetGameObject().Layer(); }

engine::Vector3 Renderer::SortPosition() const { return GetTransform().Position(); }

void Renderer::OnEnable() { GetEngine().Slot<RenderRegistry>().Add(static_cast<WorldDrawable*>(this)); }

void Renderer::OnDisable() { GetEngine().Slot<RenderRegistry>().Remove(static_cast<WorldDrawable*>(this)); }

}  // namespace render
