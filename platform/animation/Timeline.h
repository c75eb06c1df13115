#pragma once
// A timeline asset: named tracks of timed clips, played by a PlayableDirector. Animation clips
// put the bound animator into a state; activation clips keep the bound object active while
// they run; signal clips send their name to the bound receiver when reached.
#include <memory>
#include <string>
#include <vector>

namespace animation {

struct TimelineClip {
    float start = 0;
    float duration = 0;
    // Animation: the animator state entered; signal: the message sent.
    std::string name;
};

struct TimelineTrack {
    enum class Kind { Animation, Activation, Signal };
    Kind kind = Kind::Animation;
    std::string name;
    std::vector<TimelineClip> clips;
};

struct TimelineAsset {
    std::string name;
    float duration = 0;
    std::vector<TimelineTrack> tracks;
};

// Parses {"name", "duration", "tracks": [{"kind", "name", "clips": [{"start", "duration", "name"}]}]}.
// nullptr with a reason for anything malformed (negative times, unknown kinds, too deep or too
// many entries).
std::shared_ptr<const TimelineAsset> ParseTimeline(const std::string& json, std::string* error);

}  // namespace animation
