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
        // The first call swaps in an instance of this renderer's own, so changes made through the
        // result do not go to the material it was given.
        material_ = material_ ? material_->Instance() : std::make_shared<Material>("Default", "Default (Instance)");
        ownMaterial_ = true;
        materialReplaced_ = true;
    }
    return *material_;
}

PropertyBag Renderer::EffectiveProperties() const {
    PropertyBag bag;
    if (material_) bag = *material_;
    bag.MergeFrom(block_);
    return bag;
}

uint64_t Renderer::PropertiesStamp() const {
    const uint64_t materialVersion = material_ ? material_->Version() : 0;
    // The flag is needed beside the versions, because a replacement material may carry the same
    // version number as the one before it.
    if (materialReplaced_ || materialVersion != seenMaterialVersion_ || block_.Version() != seenBlockVersion_) {
        materialReplaced_ = false;
        seenMaterialVersion_ = materialVersion;
        seenBlockVersion_ = block_.Version();
        ++stamp_;
    }
    return stamp_;
}

const InstalledShading& Renderer::Shadings() const {
    if (!shadings_) shadings_ = &GetEngine().Slot<InstalledShading>();
    return *shadings_;
}

const Renderer::Look& Renderer::CurrentLook() const {
    const uint64_t stamp = PropertiesStamp();
    const InstalledShading& shadings = Shadings();
    // The returned reference is to look_ itself, so its contents change when a later call
    // recomputes it.
    if (lookStamp_ == stamp && lookShading_ == shadings.Version()) return look_;
    lookStamp_ = stamp;
    lookShading_ = shadings.Version();
    const LayeredProperties p = Properties();
    Look& l = look_;
    l.tint = p.GetColor("_Color");
    l.alpha = p.GetFloat("_Alpha", 1.0f);
    // A light's intensity scales how strongly it covers what lies under it.
    if (material_ && material_->HasProperty("_Intense"))
        l.alpha *= std::max(0.0f, material_->GetFloat("_Intense", 1.0f));
    l.shading = shadings.Model() ? shadings.Model()->Shade(p) : Shading{};
    // A width of 0.002 gives 4 pixels.
    l.outline = p.GetFloat("_OutlineWidth") * kOutlinePixelsPerUnit;
    l.outlineColor = p.GetColor("_OutlineColor", engine::Color::Black());
    l.highlight = std::clamp(p.GetFloat("_HighlightIntensity"), 0.0f, 1.0f);
    l.highlightColor = p.GetColor("_HighlightColor");
    return l;
}

engine::Color Renderer::Tinted(engine::Color base) const { return TintedBy(CurrentLook(), base); }

engine::Color Renderer::TintedBy(const Look& l, engine::Color base) {
    engine::Color c = base * l.tint;
    c.a = std::clamp(c.a * l.alpha, 0.0f, 1.0f);
    return c;
}

namespace {

// Hue in turns, saturation and value in 0..1.
void ToHsv(engine::Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Grey has no hue and would divide by zero, so it gets 0. In the red case the added 6 keeps
    // hue positive: magenta (1, 0, 1) gives -1 + 6 = 5, then 5/6.
    if (d <= 0)
        h = 0;
    else if (mx == c.r)
        h = std::fmod((c.g - c.b) / d + 6.0f, 6.0f) / 6.0f;
    else if (mx == c.g)
        h = ((c.b - c.r) / d + 2.0f) / 6.0f;
    else
        h = ((c.r - c.g) / d + 4.0f) / 6.0f;
}

engine::Color FromHsv(float h, float s, float v, float a) {
    h = h - std::floor(h);
    float k[3] = {5, 3, 1};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        // The offsets 5, 3 and 1 place red, green and blue around the hue circle. For h 0, s 1, v
        // 1, t is 5, 3 and 1, which gives 1, 0 and 0: red.
        float t = std::fmod(k[i] + h * 6.0f, 6.0f);
        out[i] = v - v * s * std::max(0.0f, std::min({t, 4.0f - t, 1.0f}));
    }
    return {out[0], out[1], out[2], a};
}

}  // namespace

engine::Color Renderer::Shaded(engine::Color base) const { return ShadedBy(CurrentLook(), base); }

engine::Color Renderer::ShadedBy(const Look& l, engine::Color base) {
    engine::Color c = TintedBy(l, base);
    const Shading& shading = l.shading;
    float h, s, v;
    ToHsv(c, h, s, v);
    h += shading.hueTurns;
    s = std::clamp(s + shading.saturation, 0.0f, 1.0f);
    v = std::clamp(v + shading.value, 0.0f, 1.0f);
    engine::Color out = FromHsv(h, s, v, c.a);
    const float contrast = shading.contrast;
    const Vector4 dev = shading.channels;
    // Contrast spreads values around 0.5 before the channel factor: 0.75 at contrast 2 becomes
    // 1.0, and a factor of 0.5 makes it 0.5.
    auto adjust = [&](float x, float d) { return std::clamp(((x - 0.5f) * contrast + 0.5f) * d, 0.0f, 1.0f); };
    out = {adjust(out.r, dev.x), adjust(out.g, dev.y), adjust(out.b, dev.z), out.a};
    out.a *= shading.alphaScale;
    return out;
}

const PaintEffect& Renderer::StandInShade(const PropertyBag& globals) const {
    const InstalledShading& shadings = Shadings();
    // The bag's address is compared too, since two bags can have equal versions.
    if (shadeGlobals_ == &globals && shadeVersion_ == globals.Version() && shadeShading_ == shadings.Version())
        return shade_;
    shadeGlobals_ = &globals;
    shadeVersion_ = globals.Version();
    shadeShading_ = shadings.Version();
    shade_ = shadings.Model() ? shadings.Model()->Light(globals) : PaintEffect{};
    return shade_;
}

void Renderer::DrawStandIn(Painter& painter, float x0, float y0, float x1, float y1, engine::Color base, bool box,
                           const PropertyBag* globals) const {
    const Look& l = CurrentLook();
    const float ring = l.shading.ringPixels;
    const float outline = l.outline;
    // Off the clip area, or fully transparent (the outline and ring take the fill's alpha):
    // nothing to draw.
    const float reach = std::max(ring, 0.0f) + std::max(outline, 0.0f);
    // The reach includes ring and outline: a shape just outside the clip can still show its border
    // inside.
    if (!painter.MayCover(x0 - reach, y0 - reach, x1 + reach, y1 + reach)) return;
    engine::Color c = ShadedBy(l, base);
    // Written this way round, the test also stops on a NaN alpha.
    if (!(c.a > 0)) return;
    const float intensity = l.highlight;
    if (intensity > 0) {
        const engine::Color h = l.highlightColor;
        c = {c.r + (h.r - c.r) * intensity, c.g + (h.g - c.g) * intensity, c.b + (h.b - c.b) * intensity, c.a};
    }
    auto fill = [&](float grow, PaintColor pc) {
        if (box)
            painter.FillRect(x0 - grow, y0 - grow, x1 + grow, y1 + grow, pc);
        else
            painter.FillEllipse({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, (x1 - x0) * 0.5f + grow, (y1 - y0) * 0.5f + grow,
                                pc);
    };
    if (outline > 0) {
        const engine::Color o = l.outlineColor;
        // Largest shape first, each later one covering its middle: with ring 2 and outline 4 this
        // grows by 6 and the ring by 2, leaving 4 pixels of outline visible.
        fill(std::max(ring, 0.0f) + outline, {o.r, o.g, o.b, o.a * c.a});
    }
    if (ring > 0) {
        const engine::Color r = l.shading.ringColor;
        fill(ring, {r.r, r.g, r.b, r.a * c.a});
    }
    const PaintEffect none;
    const PaintEffect& shade = globals ? StandInShade(*globals) : none;
    const bool shaded = shade.Any();
    // Only the fill is shaded. The painter is shared with other drawables, so its former effect is
    // put back afterwards.
    const PaintEffect kept = painter.Effect();
    if (shaded) painter.SetEffect(shade);
    fill(0, {c.r, c.g, c.b, c.a});
    if (shaded) painter.SetEffect(kept);
}

namespace {

engine::Vector3 BoxCorner(const Bounds& local, int i) {
    // Bits 0, 1 and 2 of i pick the side in x, y and z: 5 is +x, -y, +z.
    return local.center + engine::Vector3{(i & 1 ? 0.5f : -0.5f) * local.size.x, (i & 2 ? 0.5f : -0.5f) * local.size.y,
                                          (i & 4 ? 0.5f : -0.5f) * local.size.z};
}

}  // namespace

Bounds Renderer::TransformBounds(const engine::Transform& t, const Bounds& local) {
    const engine::WorldMatrix& world = t.LocalToWorld();
    // Starts at a real corner, because a default box could pull the world origin into the result.
    // All eight corners are needed, as rotation can make any of them the outermost.
    Bounds out{world.Point(BoxCorner(local, 0)), {}};
    for (int i = 1; i < 8; ++i) out.Encapsulate({world.Point(BoxCorner(local, i)), {}});
    return out;
}

void Renderer::ScreenBox(const ScreenProjector& view, const engine::Transform& t, const Bounds& local, float& x0,
                         float& y0, float& x1, float& y1) {
    view.Through(t.LocalToWorld()).Box(local, x0, y0, x1, y1);
}

Bounds Renderer::WorldBounds() const { return {GetTransform().LocalToWorld().t, {}}; }

int Renderer::CullingLayer() const { return GetGameObject().Layer(); }

engine::Vector3 Renderer::SortPosition() const { return GetTransform().LocalToWorld().t; }

// The cast picks the WorldDrawable overload. Enabling again gives a new sequence, so the renderer
// then draws after others of equal order and distance.
void Renderer::OnEnable() { GetEngine().Slot<RenderRegistry>().Add(static_cast<WorldDrawable*>(this)); }

void Renderer::OnDisable() { GetEngine().Slot<RenderRegistry>().Remove(static_cast<WorldDrawable*>(this)); }

}  // namespace render
