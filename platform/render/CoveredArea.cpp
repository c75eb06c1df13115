#include "platform/render/CoveredArea.h"

#include <cmath>

namespace render {

namespace {

struct Point {
    double x, y;
};

// Keeps the part of the polygon on the inner side of one box edge (Sutherland-Hodgman).
// `axis` 0 clips x, 1 clips y; `keepAbove` keeps coordinates >= limit, else <= limit.
int ClipEdge(const Point* in, int n, Point* out, int axis, double limit, bool keepAbove) {
    int m = 0;
    auto coord = [axis](const Point& p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](const Point& p) { return keepAbove ? coord(p) >= limit : coord(p) <= limit; };
    for (int i = 0; i < n; ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % n];
        const bool pIn = inside(p), qIn = inside(q);
        if (pIn) out[m++] = p;
        if (pIn != qIn) {
            const double t = (limit - coord(p)) / (coord(q) - coord(p));
            out[m++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        }
    }
    return m;
}

}  // namespace

double CoveredArea(float ax, float ay, float bx, float by, float cx, float cy, const int box[4]) {
    if (box[0] >= box[2] || box[1] >= box[3]) return 0;
    // A triangle clipped by four edges has at most seven corners.
    Point a[8] = {{ax, ay}, {bx, by}, {cx, cy}};
    Point b[8];
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(a[i].x) || !std::isfinite(a[i].y)) return 0;
    int n = 3;
    n = ClipEdge(a, n, b, 0, box[0], true);
    n = ClipEdge(b, n, a, 0, box[2], false);
    n = ClipEdge(a, n, b, 1, box[1], true);
    n = ClipEdge(b, n, a, 1, box[3], false);
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = a[i];
        const Point& q = a[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) * 0.5;
}

}  // namespace render
