#pragma once
// A clip: a length, events at clip times, and curves that drive transform values of the
// animator's object or its descendants.
#include <string>
#include <vector>

namespace animation {

// An event of a clip: the receiver named functionName is called when playback passes time.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class CurveProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
};

// Linear between keys; held before the first and after the last.
struct TransformCurve {
    std::string path;  // child path from the animator's object; "" is the object itself
    CurveProperty property = CurveProperty::PositionX;
    std::vector<Keyframe> keys;  // by time

    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time
    std::vector<TransformCurve> curves;

    // Sorts events and keys by time and clamps their times into [0, length].
    void Normalise();
};

// "localPosition.x" ... "localScale.z"; false for another name.
bool ParseCurveProperty(const std::string& name, CurveProperty& out);

}  // namespace animation
