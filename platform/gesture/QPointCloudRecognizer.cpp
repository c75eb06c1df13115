/*
 * Normalises drawn strokes into fixed-size point clouds and scores how far two clouds lie apart.
 * The Gesture constructor resamples, scales and centres the points, then derives grid coordinates
 * and a nearest-point table from them. Classify runs CloudMatch against each template and passes
 * along the best score so far. CloudMatch tries several starting points in both directions, using
 * the tables to skip starts and CloudDistance to do the greedy matching. Clouds must have the same
 * number of points to be compared.
 */
#include "platform/gesture/QPointCloudRecognizer.h"

#include <algorithm>
#include <cmath>

namespace gesture {

namespace {

float SqrDistance(const Point& a, const Point& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float PathLength(const std::vector<Point>& pts) {
    float length = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        if (pts[i].strokeId == pts[i - 1].strokeId) length += std::sqrt(SqrDistance(pts[i - 1], pts[i]));
    return length;
}

// n points evenly spaced along the strokes; the jumps between strokes do not count.
std::vector<Point> Resample(const std::vector<Point>& input, int n) {
    std::vector<Point> pts = input;
    std::vector<Point> out;
    out.reserve(static_cast<size_t>(n));
    out.push_back(pts[0]);
    // n points leave n - 1 gaps, so a path of length 126 resampled to 64 points gets an interval
    // of 2.
    const float interval = PathLength(pts) / static_cast<float>(n - 1);
    // A path without length, such as a tap, becomes n copies of its first point.
    if (interval <= 0) {
        out.resize(static_cast<size_t>(n), pts[0]);
        return out;
    }
    float covered = 0;
    for (size_t i = 1; i < pts.size() && out.size() < static_cast<size_t>(n); ++i) {
        // The distance covered so far is kept, so an interval begun in one stroke is completed in
        // the next.
        if (pts[i].strokeId != pts[i - 1].strokeId) continue;
        const float d = std::sqrt(SqrDistance(pts[i - 1], pts[i]));
        if (covered + d >= interval && d > 0) {
            // With interval 2, covered 0.5 and a segment of length 3, t is 1.5 / 3 = 0.5, the
            // middle of the segment.
            const float t = (interval - covered) / d;
            Point q;
            q.x = pts[i - 1].x + t * (pts[i].x - pts[i - 1].x);
            q.y = pts[i - 1].y + t * (pts[i].y - pts[i - 1].y);
            q.strokeId = pts[i].strokeId;
            out.push_back(q);
            // The rest of a long segment is then measured from q on the next pass, so one segment
            // can yield several points.
            pts.insert(pts.begin() + static_cast<std::ptrdiff_t>(i), q);  // q starts the next segment
            covered = 0;
        } else {
            covered += d;
        }
    }
    // Rounding can leave the last point out.
    while (out.size() < static_cast<size_t>(n)) out.push_back(input.back());
    return out;
}

void Scale(std::vector<Point>& pts) {
    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (const auto& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float size = std::max(maxX - minX, maxY - minY);
    // Dividing both axes by the longer side keeps the proportions: a 200 by 100 drawing becomes 1
    // by 0.5.
    const float s = size > 0 ? size : 1;  // a tap has no extent
    for (auto& p : pts) {
        p.x = (p.x - minX) / s;
        p.y = (p.y - minY) / s;
    }
}

// Scaled points and their centroid both lie in 0..1, so the results lie in -1..1, the range ToGrid
// expects.
void TranslateToCentroid(std::vector<Point>& pts) {
    float cx = 0, cy = 0;
    for (const auto& p : pts) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<float>(pts.size());
    cy /= static_cast<float>(pts.size());
    for (auto& p : pts) {
        p.x -= cx;
        p.y -= cy;
    }
}

int ToGrid(float v) {
    // Maps -1 to 0, 0 to 512 (511.5 rounded) and 1 to 1023.
    const long r = std::lround((v + 1.0f) / 2.0f * (Gesture::kMaxIntCoord - 1));
    return static_cast<int>(std::clamp<long>(r, 0, Gesture::kMaxIntCoord - 1));
}

int ToCell(int intCoord) {
    // Rounding can reach one past the last cell: 1023 / 16 rounds to 64, which the clamp brings
    // back to 63.
    const long r = std::lround(static_cast<float>(intCoord) / Gesture::kLutScaleFactor);
    return static_cast<int>(std::clamp<long>(r, 0, Gesture::kLutSize - 1));
}

// Walks a from start, wrapping round at the end, and pairs each point with the nearest point of b
// not yet taken. Weights fall from n to 1, so early pairs count most and the result depends on
// start and on which cloud comes first. Both clouds need the same size, at least 1.
float CloudDistance(const std::vector<Point>& a, const std::vector<Point>& b, int start, float minSoFar,
                    bool useEarlyAbandoning) {
    const int n = static_cast<int>(a.size());
    std::vector<int> unmatched(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) unmatched[static_cast<size_t>(j)] = j;
    int i = start;
    float weight = static_cast<float>(n);
    float sum = 0;
    do {
        size_t best = 0;
        float bestD = std::numeric_limits<float>::max();
        for (size_t j = 0; j < unmatched.size(); ++j) {
            const float d = SqrDistance(a[static_cast<size_t>(i)], b[static_cast<size_t>(unmatched[j])]);
            if (d < bestD) {
                bestD = d;
                best = j;
            }
        }
        // Filling the gap with the last entry removes the match without shifting the others; their
        // order does not matter except between equal distances.
        unmatched[best] = unmatched.back();
        unmatched.pop_back();
        sum += weight * bestD;
        // The terms are never negative, so the sum cannot fall again. The partial sum is at least
        // minSoFar and so loses in the caller's std::min.
        if (useEarlyAbandoning && sum >= minSoFar) return sum;
        weight -= 1;
        i = (i + 1) % n;
    } while (i != start);
    return sum;
}

// Lower bounds of the cloud distance from a to b, for the starts 0, step, 2 step, ...
std::vector<float> LowerBounds(const std::vector<Point>& a, const std::vector<Point>& b, int step,
                               const Gesture& lutOwner) {
    const int n = static_cast<int>(a.size());
    std::vector<float> lb(static_cast<size_t>(n / step + 1), 0.0f);
    std::vector<float> sat(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        const auto& p = a[static_cast<size_t>(i)];
        // The table holds indices into the points of its owner, so lutOwner must be the gesture
        // that b belongs to.
        const int index = lutOwner.LutAt(ToCell(p.intX), ToCell(p.intY));
        const float d = SqrDistance(p, b[static_cast<size_t>(index)]);
        // sat holds running sums of the distances, which let the other starts be derived without
        // another pass.
        sat[static_cast<size_t>(i)] = i == 0 ? d : sat[static_cast<size_t>(i - 1)] + d;
        lb[0] += static_cast<float>(n - i) * d;
    }
    // Moving the start to i adds i to each weight and takes n off the points before i. With n 4
    // and start 2, weights 4 3 2 1 become 2 1 4 3.
    for (int i = step, k = 1; i < n; i += step, ++k)
        lb[static_cast<size_t>(k)] = lb[0] + static_cast<float>(i) * sat[static_cast<size_t>(n - 1)] -
                                     static_cast<float>(n) * sat[static_cast<size_t>(i - 1)];
    return lb;
}

}  // namespace

// The order matters: grid coordinates need centred points, and the table needs grid coordinates.
// Empty input leaves points and table empty, which CloudMatch treats as no match.
Gesture::Gesture(std::vector<Point> raw, std::string gestureName) : name(std::move(gestureName)) {
    if (raw.empty()) return;
    points = Resample(raw, kSamplingResolution);
    Scale(points);
    TranslateToCentroid(points);
    for (auto& p : points) {
        p.intX = ToGrid(p.x);
        p.intY = ToGrid(p.y);
    }
    lut.assign(static_cast<size_t>(kLutSize * kLutSize), 0);
    for (int x = 0; x < kLutSize; ++x)
        for (int y = 0; y < kLutSize; ++y) {
            int best = 0, bestD = std::numeric_limits<int>::max();
            for (size_t i = 0; i < points.size(); ++i) {
                const int dx = ToCell(points[i].intX) - x, dy = ToCell(points[i].intY) - y;
                const int d = dx * dx + dy * dy;
                // The strict comparison keeps the lowest index when several points are equally
                // near.
                if (d < bestD) {
                    bestD = d;
                    best = static_cast<int>(i);
                }
            }
            lut[static_cast<size_t>(x * kLutSize + y)] = best;
        }
}

float QPointCloudRecognizer::CloudMatch(const Gesture& candidate, const Gesture& templ, float minSoFar,
                                        bool useEarlyAbandoning, bool useLowerBounding) {
    const int n = static_cast<int>(candidate.points.size());
    // Returning here also keeps LowerBounds from looking into the empty table of a gesture without
    // points.
    if (n == 0 || templ.points.size() != candidate.points.size()) return std::numeric_limits<float>::max();
    // For 64 points the step is 8, giving starts 0, 8, ... 56 and at most 16 matchings over both
    // directions.
    const int step = std::max(1, static_cast<int>(std::floor(std::sqrt(static_cast<float>(n)))));
    std::vector<float> lb1, lb2;
    if (useLowerBounding) {
        lb1 = LowerBounds(candidate.points, templ.points, step, templ);
        lb2 = LowerBounds(templ.points, candidate.points, step, candidate);
    }
    for (int i = 0, k = 0; i < n; i += step, ++k) {
        // A start whose bound already reaches the best score is skipped; each improvement tightens
        // the limit for the starts that follow.
        if (!useLowerBounding || lb1[static_cast<size_t>(k)] < minSoFar)
            minSoFar =
                std::min(minSoFar, CloudDistance(candidate.points, templ.points, i, minSoFar, useEarlyAbandoning));
        if (!useLowerBounding || lb2[static_cast<size_t>(k)] < minSoFar)
            minSoFar =
                std::min(minSoFar, CloudDistance(templ.points, candidate.points, i, minSoFar, useEarlyAbandoning));
    }
    return minSoFar;
}

Result QPointCloudRecognizer::Classify(const Gesture& candidate, const std::vector<Gesture>& templates,
                                       bool useEarlyAbandoning, bool useLowerBounding) {
    Result result;
    for (const auto& t : templates) {
        // Without an improvement the passed score comes back unchanged, so the test below fails
        // and the earlier template wins a tie.
        const float d = CloudMatch(candidate, t, result.score, useEarlyAbandoning, useLowerBounding);
        if (d < result.score) {
            result.score = d;
            result.name = t.name;
        }
    }
    return result;
}

}  // namespace gesture
