#pragma once
// Point-cloud gesture recognition after the $Q method (Vatavu, Anthony, Wobbrock, MobileHCI 2018):
// gestures of one or several strokes are resampled, scaled and centred into clouds of points,
// and a candidate is classified by the nearest template under a greedy cloud matching, sped up
// by lookup-table lower bounds and early abandoning.
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace gesture {

struct Point {
    float x = 0, y = 0;
    int strokeId = 0;
    int intX = 0, intY = 0;  // on the integer grid, set by normalisation
};

class Gesture {
public:
    static constexpr int kSamplingResolution = 64;
    static constexpr int kMaxIntCoord = 1024;
    static constexpr int kLutSize = 64;
    static constexpr int kLutScaleFactor = kMaxIntCoord / kLutSize;

    std::string name;
    // Normalised: kSamplingResolution points (none for an empty input).
    std::vector<Point> points;
    // Per grid cell, the index of the nearest point.
    std::vector<int> lut;

    Gesture() = default;
    Gesture(std::vector<Point> raw, std::string gestureName);

    int LutAt(int x, int y) const { return lut[static_cast<size_t>(x * kLutSize + y)]; }
};

struct Result {
    std::string name;
    float score = std::numeric_limits<float>::max();  // cloud distance: lower is closer
};

class QPointCloudRecognizer {
public:
    // The nearest template's class and distance; an empty name and the largest float without one.
    static Result Classify(const Gesture& candidate, const std::vector<Gesture>& templates,
                           bool useEarlyAbandoning = true, bool useLowerBounding = true);

    static float CloudMatch(const Gesture& candidate, const Gesture& templ, float minSoFar, bool useEarlyAbandoning,
                            bool useLowerBounding);
};

}  // namespace gesture
