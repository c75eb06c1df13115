#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

int FirstCovered(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

bool FillMask::Contains(float s, float t) const {
    switch (method) {
        case Method::None:
            return true;
        case Method::Horizontal:
            return origin == 1 ? s >= 1.0f - amount : s < amount;
        case Method::Vertical:
            return origin == 1 ? t >= 1.0f - amount : t < amount;
        case Method::Radial360: {
            if (amount >= 1.0f) return true;
            if (amount <= 0.0f) return false;
            static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            float start = kStart[origin & 3];
            float a = std::atan2(t - 0.5f, s - 0.5f) * 180.0f / kPi;
            float sweep = clockwise ? start - a : a - start;
            sweep = std::fmod(sweep, 360.0f);
            if (sweep < 0) sweep += 360.0f;
            return sweep < amount * 360.0f;
        }
    }
    return true;
}

Painter::Painter(Texture& target) : target_(target) { ResetClip(); }

void Painter::ResetClip() {
    clipX0_ = 0;
    clipY0_ = 0;
    clipX1_ = target_.Width();
    clipY1_ = target_.Height();
}

void Painter::SetClip(float x0, float y0, float x1, float y1) {
    clipX0_ = std::clamp(FirstCovered(x0), 0, target_.Width());
    clipY0_ = std::clamp(FirstCovered(y0), 0, target_.Height());
    clipX1_ = std::clamp(FirstCovered(x1), clipX0_, target_.Width());
    clipY1_ = std::clamp(FirstCovered(y1), clipY0_, target_.Height());
}

void Painter::Blend(Pixel& dst, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    if (a >= 1.0f) {
        dst = ToPixel({r, g, b, 1.0f});
        return;
    }
    float da = dst.a / 255.0f;
    float oa = a + da * (1.0f - a);
    float k = da * (1.0f - a);
    float orr = (r * a + dst.r / 255.0f * k) / oa;
    float og = (g * a + dst.g / 255.0f * k) / oa;
    float ob = (b * a + dst.b / 255.0f * k) / oa;
    dst = ToPixel({orr, og, ob, oa});
}

void Painter::Clear(const PaintColor& c) {
    Pixel p = ToPixel(c);
    for (int y = clipY0_; y < clipY1_; ++y) {
        Pixel* row = target_.Row(target_.Height() - 1 - y);
        std::fill(row + clipX0_, row + clipX1_, p);
    }
}

void Painter::FillRect(float x0, float y0, float x1, float y1, const PaintColor& c) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    int px0 = std::max(FirstCovered(x0), clipX0_);
    int px1 = std::min(FirstCovered(x1), clipX1_);
    int py0 = std::max(FirstCovered(y0), clipY0_);
    int py1 = std::min(FirstCovered(y1), clipY1_);
    if (px0 >= px1 || py0 >= py1 || c.a <= 0.0f) return;
    const Pixel solid = ToPixel(c);
    for (int y = py0; y < py1; ++y) {
        Pixel* row = target_.Row(target_.Height() - 1 - y);
        if (c.a >= 1.0f) {
            std::fill(row + px0, row + px1, solid);
        } else {
            for (int x = px0; x < px1; ++x) Blend(row[x], c.r, c.g, c.b, c.a);
        }
    }
}

void Painter::DrawQuad(const PaintQuad& q, const Texture* tex, const UvRect& uv,
                       const PaintColor& tint, const FillMask& fill) {
    if (tint.a <= 0.0f) return;
    if (fill.method != FillMask::Method::None && fill.amount <= 0.0f) return;
    if (tex && tex->Empty()) return;
    const float det = q.u.x * q.v.y - q.u.y * q.v.x;
    if (std::fabs(det) < 1e-9f) return;
    const bool plain = !tex && fill.method == FillMask::Method::None;
    if (plain && q.u.y == 0.0f && q.v.x == 0.0f) {
        FillRect(q.origin.x, q.origin.y, q.origin.x + q.u.x, q.origin.y + q.v.y, tint);
        return;
    }
    float xs[4] = {q.origin.x, q.origin.x + q.u.x, q.origin.x + q.v.x, q.origin.x + q.u.x + q.v.x};
    float ys[4] = {q.origin.y, q.origin.y + q.u.y, q.origin.y + q.v.y, q.origin.y + q.u.y + q.v.y};
    int px0 = std::max(FirstCovered(*std::min_element(xs, xs + 4)), clipX0_);
    int px1 = std::min(FirstCovered(*std::max_element(xs, xs + 4)) + 1, clipX1_);
    int py0 = std::max(FirstCovered(*std::min_element(ys, ys + 4)), clipY0_);
    int py1 = std::min(FirstCovered(*std::max_element(ys, ys + 4)) + 1, clipY1_);
    if (px0 >= px1 || py0 >= py1) return;
    const float inv = 1.0f / det;
    // s and t are affine in the pixel position: step them per column.
    const float dsdx = q.v.y * inv, dtdx = -q.u.y * inv;
    const float tw = tex ? static_cast<float>(tex->Width()) : 0.0f;
    const float th = tex ? static_cast<float>(tex->Height()) : 0.0f;
    for (int y = py0; y < py1; ++y) {
        Pixel* row = target_.Row(target_.Height() - 1 - y);
        float dx = px0 + 0.5f - q.origin.x;
        float dy = y + 0.5f - q.origin.y;
        float s = (dx * q.v.y - dy * q.v.x) * inv;
        float t = (q.u.x * dy - q.u.y * dx) * inv;
        for (int x = px0; x < px1; ++x, s += dsdx, t += dtdx) {
            if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
            if (!fill.Contains(s, t)) continue;
            float r = tint.r, g = tint.g, b = tint.b, a = tint.a;
            if (tex) {
                float fu = (uv.x + s * uv.w) * tw;
                float fv = (uv.y + t * uv.h) * th;
                int tx = std::clamp(static_cast<int>(fu), 0, tex->Width() - 1);
                int ty = std::clamp(static_cast<int>(fv), 0, tex->Height() - 1);
                Pixel texel = tex->Row(tex->Height() - 1 - ty)[tx];
                if (texel.a == 0) continue;
                r *= texel.r / 255.0f;
                g *= texel.g / 255.0f;
                b *= texel.b / 255.0f;
                a *= texel.a / 255.0f;
            }
            Blend(row[x], r, g, b, a);
        }
    }
}

void Painter::DrawLine(PaintPoint a, PaintPoint b, float width, const PaintColor& c) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f || width <= 0.0f) return;
    float nx = -dy / len * width, ny = dx / len * width;
    PaintQuad q{{a.x - nx * 0.5f, a.y - ny * 0.5f}, {dx, dy}, {nx, ny}};
    DrawQuad(q, nullptr, {}, c);
}

void Painter::FillEllipse(PaintPoint centre, float rx, float ry, const PaintColor& c) {
    if (rx <= 0.0f || ry <= 0.0f || c.a <= 0.0f) return;
    int px0 = std::max(FirstCovered(centre.x - rx), clipX0_);
    int px1 = std::min(FirstCovered(centre.x + rx), clipX1_);
    int py0 = std::max(FirstCovered(centre.y - ry), clipY0_);
    int py1 = std::min(FirstCovered(centre.y + ry), clipY1_);
    for (int y = py0; y < py1; ++y) {
        Pixel* row = target_.Row(target_.Height() - 1 - y);
        float ny = (y + 0.5f - centre.y) / ry;
        for (int x = px0; x < px1; ++x) {
            float nx = (x + 0.5f - centre.x) / rx;
            if (nx * nx + ny * ny <= 1.0f) Blend(row[x], c.r, c.g, c.b, c.a);
        }
    }
}

void Painter::FillTriangle(PaintPoint a, PaintPoint b, PaintPoint c, const PaintColor& color) {
    if (color.a <= 0.0f) return;
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::fabs(area) > 1e-6f)) return;  // degenerate or NaN
    // Far-off corners are held to a range the pixel maths can take.
    auto held = [](float v) { return std::clamp(v, -1.0e6f, 1.0e6f); };
    int px0 = std::max(FirstCovered(held(std::min({a.x, b.x, c.x}))), clipX0_);
    int px1 = std::min(FirstCovered(held(std::max({a.x, b.x, c.x}))), clipX1_);
    int py0 = std::max(FirstCovered(held(std::min({a.y, b.y, c.y}))), clipY0_);
    int py1 = std::min(FirstCovered(held(std::max({a.y, b.y, c.y}))), clipY1_);
    const float sign = area > 0 ? 1.0f : -1.0f;
    auto edge = [sign](PaintPoint p, PaintPoint q, float x, float y) {
        return sign * ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x));
    };
    for (int y = py0; y < py1; ++y) {
        Pixel* row = target_.Row(target_.Height() - 1 - y);
        const float cy = y + 0.5f;
        for (int x = px0; x < px1; ++x) {
            const float cx = x + 0.5f;
            if (edge(a, b, cx, cy) >= 0 && edge(b, c, cx, cy) >= 0 && edge(c, a, cx, cy) >= 0)
                Blend(row[x], color.r, color.g, color.b, color.a);
        }
    }
}

void Painter::Overlay(const PaintColor& c) {
    FillRect(static_cast<float>(clipX0_), static_cast<float>(clipY0_), static_cast<float>(clipX1_),
             static_cast<float>(clipY1_), c);
}

}  // namespace render
