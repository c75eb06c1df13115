/*
 * Turns shapes into coloured triangles for a GPU device, cut by a clip rectangle, nested stencil
 * masks and the current effect. Rectangles, quads, lines and ellipses go through Shape, which
 * builds six vertices for a parallelogram; triangles and the area outside an ellipse build their
 * own. Prepare comes before each submission and hands the painter's clip, effect and mask fields
 * to the device, so changing them costs nothing until the next draw. Over a CPU image, Finish must
 * run before the drawn pixels can be read there, and the image's version tells when they need
 * uploading again.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/render/GpuDevice.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

// The first pixel whose centre, at i + 0.5, is not below the edge: 2.5 gives 2 and 2.6 gives 3.
// Used for both ends of a range, it makes the upper end exclusive, so rectangles that share an
// edge share no pixel.
int FirstCovered(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// Far-off corners are held to a range the GPU's fixed-point rasteriser takes.
float Held(float v) { return std::clamp(v, -1.0e6f, 1.0e6f); }

}  // namespace

bool FillMask::Contains(float s, float t) const {
    switch (method) {
        case Method::None:
            return true;
        case Method::Horizontal:
            // Tested against the raw origin: a value other than 1 fills from the left or, below,
            // from the bottom.
            return origin == 1 ? s >= 1.0f - amount : s < amount;
        case Method::Vertical:
            return origin == 1 ? t >= 1.0f - amount : t < amount;
        case Method::Radial360: {
            // Full and empty fills are settled before the angle is computed: a tiny negative sweep
            // plus 360 can round to 360 itself, which the last comparison would reject even at
            // amount 1.
            if (amount >= 1.0f) return true;
            if (amount <= 0.0f) return false;
            static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            float start = kStart[origin & 3];
            float a = std::atan2(t - 0.5f, s - 0.5f) * 180.0f / kPi;
            // Degrees travelled from the start edge to the point. From the top (90) clockwise, a
            // point to the right (0) has swept 90 and is shown once amount exceeds 0.25; one to
            // the left (180) gives -90, wrapped to 270.
            float sweep = clockwise ? start - a : a - start;
            sweep = std::fmod(sweep, 360.0f);
            if (sweep < 0) sweep += 360.0f;
            return sweep < amount * 360.0f;
        }
    }
    return true;
}

Painter::Painter(GpuDevice& device, GpuTarget& target)
    : device_(&device), target_(&target), width_(target.width), height_(target.height) {
    // The clip fields start as an empty rectangle, with which nothing would be drawn.
    ResetClip();
}

Painter::Painter(Texture& image) : image_(&image), width_(image.Width()), height_(image.Height()) {
    ResetClip();
    // An empty image, or a missing headless device below, leaves target_ null; Prepare and Finish
    // then return early, so drawing calls do nothing.
    if (image.Empty()) return;
    std::string error;
    device_ = GpuDevice::Headless(&error);
    if (!device_) {
        engine::Log::Warning("painter: " + error);
        return;
    }
    device_->MakeCurrent();
    // The target is looked up by the image's address, and the destructor releases it by the same
    // key, so the image must stay in place and outlive the painter.
    target_ = &device_->TargetFor(image_, width_, height_);
    device_->Upload(*target_, image);
    imageVersion_ = image.Version();
}

Painter::~Painter() {
    // The write-back reads from the target, so it comes before the release.
    Finish();
    if (image_ && device_) device_->ReleaseTarget(image_);
}

void Painter::Finish() {
    if (!device_ || !target_) return;
    device_->MakeCurrent();
    // Batched triangles must reach the target before its pixels are read back.
    device_->Flush();
    if (!image_) return;
    device_->ReadBack(*target_, *image_);
    // Taken after the read-back, so that the painter's own write does not count as an outside
    // change and cause an upload in Prepare.
    imageVersion_ = image_->Version();
}

// Returns whether drawing can have a visible result; callers submit nothing on false. It runs
// again for each draw because clip, effect, mask state or the image may have changed since the
// last one.
bool Painter::Prepare() {
    if (!device_ || !target_) return false;
    if (image_) {
        device_->MakeCurrent();
        // The target was made for the size at construction, so a resized image is not drawn over.
        if (image_->Width() != width_ || image_->Height() != height_) return false;
        if (image_->Version() != imageVersion_) {
            device_->Upload(*target_, *image_);
            imageVersion_ = image_->Version();
        }
    }
    device_->Bind(*target_);
    device_->SetScissor(clipX0_, clipY0_, clipX1_, clipY1_);
    device_->SetEffect(effect_);
    // While a mask is being made or removed, maskDepth_ still holds the depth from before the
    // step; EndMask and EndUnmask change it afterwards. A first mask is thus raised at depth 0,
    // and what follows is drawn at depth 1.
    device_->SetStencil(maskDepth_, maskStep_ > 0   ? GpuDevice::StencilOp::Raise
                                    : maskStep_ < 0 ? GpuDevice::StencilOp::Lower
                                                    : GpuDevice::StencilOp::Keep);
    return clipX0_ < clipX1_ && clipY0_ < clipY1_;
}

void Painter::BeginMask() { maskStep_ = 1; }

void Painter::EndMask() {
    if (maskStep_ > 0) ++maskDepth_;
    maskStep_ = 0;
}

void Painter::BeginUnmask() {
    // With no mask in force the step stays 0, so EndUnmask cannot take the depth below zero.
    if (maskDepth_ > 0) maskStep_ = -1;
}

void Painter::EndUnmask() {
    if (maskStep_ < 0) --maskDepth_;
    maskStep_ = 0;
}

void Painter::ResetClip() {
    clipX0_ = 0;
    clipY0_ = 0;
    clipX1_ = width_;
    clipY1_ = height_;
}

bool Painter::MayCover(float x0, float y0, float x1, float y1) const {
    // A pixel of slack for rounding; NaN boxes are kept.
    return !(x1 < static_cast<float>(clipX0_) - 1 || y1 < static_cast<float>(clipY0_) - 1 ||
             x0 > static_cast<float>(clipX1_) + 1 || y0 > static_cast<float>(clipY1_) + 1 || clipX0_ >= clipX1_ ||
             clipY0_ >= clipY1_);
}

void Painter::SetClip(float x0, float y0, float x1, float y1) {
    clipX0_ = std::clamp(FirstCovered(x0), 0, width_);
    clipY0_ = std::clamp(FirstCovered(y0), 0, height_);
    // The upper ends are clamped from the lower ones, so a reversed rectangle becomes empty
    // instead of negative. With width 100, x from 2.6 to 5.5 gives 3 and 5: columns 3 and 4.
    clipX1_ = std::clamp(FirstCovered(x1), clipX0_, width_);
    clipY1_ = std::clamp(FirstCovered(y1), clipY0_, height_);
}

void Painter::Clear(const PaintColor& c) {
    // The effect is set aside so that Prepare sets a plain one for the clear, then put back for
    // later draws. The clear still follows Prepare's scissor and is skipped when the clip is
    // empty.
    const PaintEffect kept = effect_;
    effect_ = {};
    if (Prepare()) device_->Clear(c);
    effect_ = kept;
}

void Painter::Shape(const PaintQuad& q, const Texture* tex, const UvRect& uv, const PaintColor& c, float method,
                    float amount, float origin, bool clockwise) {
    // A quad wholly outside the clip covers no pixel: it is not sent.
    const float xs[4] = {q.origin.x, q.origin.x + q.u.x, q.origin.x + q.v.x, q.origin.x + q.u.x + q.v.x};
    const float ys[4] = {q.origin.y, q.origin.y + q.u.y, q.origin.y + q.v.y, q.origin.y + q.u.y + q.v.y};
    const auto [xMin, xMax] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [yMin, yMax] = std::minmax_element(std::begin(ys), std::end(ys));
    // This compares the bounding box, so a rotated quad that only nears the clip may still be
    // sent. Returning before Prepare also spares the state changes and a possible upload.
    if (*xMax < static_cast<float>(clipX0_) || *xMin > static_cast<float>(clipX1_) ||
        *yMax < static_cast<float>(clipY0_) || *yMin > static_cast<float>(clipY1_))
        return;
    if (!Prepare()) return;
    GpuDevice::TextureRef ref;
    if (tex) {
        // Effects read neighbouring texels and coordinates outside the image: those draws keep
        // the image's own texture.
        const bool inside = std::min(uv.x, uv.x + uv.w) >= 0.0f && std::max(uv.x, uv.x + uv.w) <= 1.0f &&
                            std::min(uv.y, uv.y + uv.h) >= 0.0f && std::max(uv.y, uv.y + uv.h) <= 1.0f;
        ref = device_->TextureFor(*tex, inside && !effect_.Any());
    }
    // Two switches packed in one float: 1 for clockwise, 2 for textured, so 3 is both.
    const float flags = (clockwise ? 1.0f : 0.0f) + (tex ? 2.0f : 0.0f);
    // s and t stay the corner's 0 or 1 even where Held moves its position. The texture rectangle
    // is interpolated from them: x 0.25 and w 0.5 give 0.75 at s = 1, and a negative w mirrors the
    // image.
    auto corner = [&](float s, float t) {
        GpuVertex v;
        v.x = Held(q.origin.x + s * q.u.x + t * q.v.x);
        v.y = Held(q.origin.y + s * q.u.y + t * q.v.y);
        v.s = s;
        v.t = t;
        v.u = ref.U(uv.x + s * uv.w);
        v.v = ref.V(uv.y + t * uv.h);
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
        v.method = method;
        v.amount = amount;
        v.origin = origin;
        v.flags = flags;
        return v;
    };
    const GpuVertex a = corner(0, 0), b = corner(1, 0), d = corner(0, 1), e = corner(1, 1);
    // Both triangles use the same diagonal a-e, so a pixel on it is drawn once and translucent
    // colours do not blend twice there.
    const GpuVertex tris[6] = {a, b, e, a, e, d};
    device_->Triangles(tris, 6, ref);
}

void Painter::FillRect(float x0, float y0, float x1, float y1, const PaintColor& c) {
    if (c.a <= 0.0f) return;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Written as negations so that NaN edges are dropped along with empty rectangles.
    if (!(x1 > x0) || !(y1 > y0)) return;
    Shape(PaintQuad::AxisAligned(x0, y0, x1, y1), nullptr, {}, c, 0, 1, 0, false);
}

void Painter::DrawQuad(const PaintQuad& q, const Texture* tex, const UvRect& uv, const PaintColor& tint,
                       const FillMask& fill) {
    if (tint.a <= 0.0f) return;
    if (fill.method != FillMask::Method::None && fill.amount <= 0.0f) return;
    if (tex && tex->Empty()) return;
    const float det = q.u.x * q.v.y - q.u.y * q.v.x;
    // The determinant is the signed area. Its absolute value lets mirrored quads through, while
    // flat ones and those with NaN sides are dropped.
    if (!(std::fabs(det) >= 1e-9f)) return;
    // The number travels in each vertex and selects the shape test: 0 to 3 here, 4 for the inside
    // of an ellipse, 5 for the outside.
    float method = 0;
    switch (fill.method) {
        case FillMask::Method::None:
            break;
        case FillMask::Method::Horizontal:
            method = 1;
            break;
        case FillMask::Method::Vertical:
            method = 2;
            break;
        case FillMask::Method::Radial360:
            method = 3;
            break;
    }
    Shape(q, tex, uv, tint, method, fill.amount, static_cast<float>(fill.origin & 3), fill.clockwise);
}

void Painter::DrawLine(PaintPoint a, PaintPoint b, float width, const PaintColor& c) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f || width <= 0.0f) return;
    // The normal is scaled to the full width and the origin moved back by half of it, which
    // centres the line. From (0,0) to (10,0) at width 2 the quad starts at (0,-1) and spans y from
    // -1 to 1. The ends are cut square at a and b.
    float nx = -dy / len * width, ny = dx / len * width;
    PaintQuad q{{a.x - nx * 0.5f, a.y - ny * 0.5f}, {dx, dy}, {nx, ny}};
    DrawQuad(q, nullptr, {}, c);
}

void Painter::FillEllipse(PaintPoint centre, float rx, float ry, const PaintColor& c) {
    if (!(rx > 0.0f) || !(ry > 0.0f) || c.a <= 0.0f) return;
    // The quad is the bounding box; method 4 cuts the ellipse out of it per pixel from s and t.
    Shape(PaintQuad::AxisAligned(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry), nullptr, {}, c, 4, 1, 0,
          false);
}

void Painter::FillTriangle(PaintPoint a, PaintPoint b, PaintPoint c, const PaintColor& color) {
    if (color.a <= 0.0f) return;
    // Clamped before the area is taken, so the degenerate test judges the triangle that is really
    // sent. NaN passes through the clamp and is caught there.
    a = {Held(a.x), Held(a.y)};
    b = {Held(b.x), Held(b.y)};
    c = {Held(c.x), Held(c.y)};
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::fabs(area) > 1e-6f)) return;  // degenerate or NaN
    if (!Prepare()) return;
    auto vertex = [&](PaintPoint p) {
        // Filled by position: the order must follow GpuVertex's fields, here as in
        // OverlayOutsideEllipse.
        return GpuVertex{p.x, p.y, 0, 0, 0, 0, color.r, color.g, color.b, color.a, 0, 1, 0, 0};
    };
    const GpuVertex tris[3] = {vertex(a), vertex(b), vertex(c)};
    device_->Triangles(tris, 3, {});
}

void Painter::Overlay(const PaintColor& c) {
    FillRect(static_cast<float>(clipX0_), static_cast<float>(clipY0_), static_cast<float>(clipX1_),
             static_cast<float>(clipY1_), c);
}

}  // namespace render

namespace render {

void Painter::OverlayOutsideEllipse(PaintPoint centre, float rx, float ry, const PaintColor& c) {
    if (c.a <= 0.0f) return;
    // An ellipse without area leaves the whole clip area outside it.
    if (!(rx > 0.0f) || !(ry > 0.0f)) {
        Overlay(c);
        return;
    }
    // Once is enough: the triangles below go straight to the device, not through Shape.
    if (!Prepare()) return;
    // The clip area, with shape coordinates that put the ellipse on the unit square. Only the
    // band around the ellipse runs the shape test: beyond its bounding box every pixel is
    // covered (a plain fill), and inside the square inscribed in it none is (nothing drawn).
    const float x0 = static_cast<float>(clipX0_), y0 = static_cast<float>(clipY0_);
    const float x1 = static_cast<float>(clipX1_), y1 = static_cast<float>(clipY1_);
    auto vertex = [&](float x, float y, float method) {
        // With centre x 50 and rx 20, x = 30 maps to 0 and x = 70 to 1; points beyond the
        // ellipse's box fall outside 0..1.
        return GpuVertex{x,
                         y,
                         (x - (centre.x - rx)) / (2 * rx),
                         (y - (centre.y - ry)) / (2 * ry),
                         0,
                         0,
                         c.r,
                         c.g,
                         c.b,
                         c.a,
                         method,
                         1,
                         0,
                         0};
    };
    auto rect = [&](float ax, float ay, float bx, float by, float method) {
        ax = std::max(ax, x0);
        ay = std::max(ay, y0);
        bx = std::min(bx, x1);
        by = std::min(by, y1);
        if (!(ax < bx) || !(ay < by)) return;
        const GpuVertex a = vertex(ax, ay, method), b = vertex(bx, ay, method), d = vertex(ax, by, method),
                        e = vertex(bx, by, method);
        const GpuVertex tris[6] = {a, b, e, a, e, d};
        device_->Triangles(tris, 6, {});
    };
    // No polygon can be built from infinite or NaN values, so the whole clip area runs the shape
    // test.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(rx) || !std::isfinite(ry)) {
        rect(x0, y0, x1, y1, 5);
        return;
    }
    // Small or far-off ellipses: a plain fill beyond the bounding box, the shape test inside it.
    constexpr float kSlack = 2.0f;
    // The ring needs room for its two-pixel margins: at radius 2 the inner scale would already be
    // 0.
    if (std::min(rx, ry) < 8.0f || std::max(rx, ry) > 1.0e5f) {
        // Clamping to the clip collapses an off-screen box onto an edge, and rect then drops the
        // empty pieces. For a clip of 0..100 and a box of 40..60, the plain strips are below 40,
        // above 60, and left and right in between.
        const float bx0 = std::clamp(centre.x - rx - kSlack, x0, x1);
        const float bx1 = std::clamp(centre.x + rx + kSlack, x0, x1);
        const float by0 = std::clamp(centre.y - ry - kSlack, y0, y1);
        const float by1 = std::clamp(centre.y + ry + kSlack, y0, y1);
        rect(x0, y0, x1, by0, 0);
        rect(x0, by1, x1, y1, 0);
        rect(x0, by0, bx0, by1, 0);
        rect(bx1, by0, x1, by1, 0);
        rect(bx0, by0, bx1, by1, 5);
        return;
    }
    // Otherwise only a thin ring runs the shape test: between a polygon inside the ellipse (not
    // drawn) and one outside it. From there out to a box round the clip area is a plain fill,
    // which the scissor cuts to the clip. Both rings share their vertices, so no pixel is drawn
    // twice; the box's corners are among the polygon's angles, so each plain quad stays on one
    // side or one corner of the box.
    const float ex0 = std::min(x0, centre.x - rx * 1.1f) - kSlack, ex1 = std::max(x1, centre.x + rx * 1.1f) + kSlack;
    const float ey0 = std::min(y0, centre.y - ry * 1.1f) - kSlack, ey1 = std::max(y1, centre.y + ry * 1.1f) + kSlack;
    constexpr int kSteps = 48;
    float angles[kSteps + 4];
    int n = 0;
    for (int i = 0; i < kSteps; ++i) angles[n++] = 2 * kPi * static_cast<float>(i) / kSteps;
    const float corners[4][2] = {{ex0, ey0}, {ex1, ey0}, {ex1, ey1}, {ex0, ey1}};
    for (const auto& corner : corners) {
        // Dividing by the radii gives the angle as at() uses it, not the geometric one, so the ray
        // at this angle passes through the corner even when rx and ry differ.
        float a = std::atan2((corner[1] - centre.y) / ry, (corner[0] - centre.x) / rx);
        if (a < 0) a += 2 * kPi;
        angles[n++] = a;
    }
    std::sort(angles, angles + n);
    // The widest gap is one step, so the polygon at 1/cos(half a step) holds the ellipse; two
    // pixels in and out keep float error away from the test.
    const float outer = 1.0f / std::cos(kPi / kSteps) + kSlack / std::min(rx, ry);
    const float inner = 1.0f - kSlack / std::min(rx, ry);
    auto at = [&](float a, float scale) {
        return PaintPoint{centre.x + rx * scale * std::cos(a), centre.y + ry * scale * std::sin(a)};
    };
    // Where the ray from the centre through p leaves the box.
    auto onBox = [&](PaintPoint p) {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        // The nearest wall wins. From centre (50,50) through (60,55), with walls at 102, x gives t
        // = 5.2 and y gives 10.4, so the ray leaves at (102,76). A zero component is skipped to
        // avoid dividing by it.
        float t = 1.0e30f;
        if (dx > 0) t = std::min(t, (ex1 - centre.x) / dx);
        if (dx < 0) t = std::min(t, (ex0 - centre.x) / dx);
        if (dy > 0) t = std::min(t, (ey1 - centre.y) / dy);
        if (dy < 0) t = std::min(t, (ey0 - centre.y) / dy);
        return PaintPoint{Held(centre.x + dx * t), Held(centre.y + dy * t)};
    };
    // Room for one quad of six vertices per angle in each array; adding angles means enlarging
    // these too.
    GpuVertex plain[(kSteps + 4) * 6], band[(kSteps + 4) * 6];
    size_t plainCount = 0, bandCount = 0;
    for (int k = 0; k < n; ++k) {
        // The modulo closes the ring from the last angle back to the first.
        const float a = angles[k], b = angles[(k + 1) % n];
        // A corner angle equal to a step's would give a quad without width.
        if (a == b) continue;
        const PaintPoint ia = at(a, inner), ib = at(b, inner), oa = at(a, outer), ob = at(b, outer);
        const PaintPoint qa = onBox(oa), qb = onBox(ob);
        const GpuVertex vi = vertex(ia.x, ia.y, 5), vj = vertex(ib.x, ib.y, 5);
        const GpuVertex vo = vertex(oa.x, oa.y, 5), vp = vertex(ob.x, ob.y, 5);
        for (const GpuVertex& v : {vi, vj, vp, vi, vp, vo}) band[bandCount++] = v;
        // The same outer points as the band's, repeated because method is stored per vertex: 0
        // here for a plain fill.
        const GpuVertex po = vertex(oa.x, oa.y, 0), pp = vertex(ob.x, ob.y, 0);
        const GpuVertex pq = vertex(qa.x, qa.y, 0), pr = vertex(qb.x, qb.y, 0);
        for (const GpuVertex& v : {po, pp, pr, po, pr, pq}) plain[plainCount++] = v;
    }
    device_->Triangles(plain, plainCount, {});
    device_->Triangles(band, bandCount, {});
}

}  // namespace render
