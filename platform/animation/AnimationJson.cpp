/*
 * Turns JSON text into clips, controllers and timelines. The three parsers share one pattern:
 * parse without exceptions, require an object at the root, then read fields through small helpers
 * that put a fallback in place of a missing or wrongly typed value. Faults a fallback cannot
 * cover, such as an unknown type or mode name, end the parse with a null result and a message. The
 * clip and controller parsers skip many malformed list entries, while the timeline parser refuses
 * the whole asset for a track or clip that is not an object.
 */
#include "platform/animation/AnimationJson.h"

#include "platform/animation/Timeline.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace animation {
namespace {

using nlohmann::json;

// Reads a double first so that the range is checked before narrowing, as converting a double
// beyond the float range is undefined. A value of 1e39 therefore gives the fallback.
float Num(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    // Beyond the float range is as unusable as not finite.
    return std::isfinite(v) && std::fabs(v) <= 3.0e38 ? static_cast<float>(v) : fallback;
}
// Goes through double, so 3.7 is accepted and truncated to 3, while 3000000000 gives the fallback.
// The range check has to precede the cast, which is undefined for values an int cannot hold.
int Int(const json& o, const char* key, int fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return fallback;
    return static_cast<int>(v);
}
// Takes JSON true and false only; the number 1 or the string "true" gives the fallback.
bool Bool(const json& o, const char* key, bool fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string Str(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Returns a pointer into the document, valid only while the parsed json object lives. Null stands
// for both a missing key and a value that is not an array.
const json* Array(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_array() ? &*it : nullptr;
}

// Appends the parsed transitions to out. A null list counts as an empty one and succeeds. On
// failure out may already hold the earlier transitions, so callers drop the object they are
// building.
bool Transitions(const json* list, std::vector<StateTransition>& out, std::string& error) {
    if (!list) return true;
    for (const auto& t : *list) {
        // The comma expression stores the message and then yields false as the return value.
        if (!t.is_object()) return error = "a transition is not an object", false;
        StateTransition tr;
        tr.to = Str(t, "to");
        if (tr.to.empty()) return error = "a transition has no target", false;
        tr.hasExitTime = Bool(t, "hasExitTime", false);
        // Exit time is in clip lengths, as the animator compares it with time divided by length:
        // the default 1 waits for one full pass.
        tr.exitTime = Num(t, "exitTime", 1);
        if (const json* conds = Array(t, "conditions"))
            for (const auto& c : *conds) {
                if (!c.is_object()) return error = "a condition is not an object", false;
                TransitionCondition tc;
                tc.parameter = Str(c, "parameter");
                const std::string mode = Str(c, "mode");
                // A condition without a mode is read as "if".
                if (mode == "if" || mode.empty())
                    tc.mode = ConditionMode::If;
                else if (mode == "ifNot")
                    tc.mode = ConditionMode::IfNot;
                else if (mode == "greater")
                    tc.mode = ConditionMode::Greater;
                else if (mode == "less")
                    tc.mode = ConditionMode::Less;
                else if (mode == "equals")
                    tc.mode = ConditionMode::Equals;
                else if (mode == "notEqual")
                    tc.mode = ConditionMode::NotEqual;
                else
                    return error = "unknown condition mode " + mode, false;
                // Kept as a float for all modes; the animator casts it back to int for "equals"
                // and "notEqual".
                tc.threshold = Num(c, "threshold", 0);
                tr.conditions.push_back(std::move(tc));
            }
        out.push_back(std::move(tr));
    }
    return true;
}

}  // namespace

// Events and curves that are not objects are skipped, but an unknown curve property rejects the
// clip, because a curve without a valid property has no value to drive.
std::shared_ptr<AnimationClip> ParseClipJson(std::string_view text, std::string& error) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // which the next line tests.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = Str(j, "name");
    clip->length = Num(j, "length", 1);
    clip->loop = Bool(j, "loop", false);
    if (const json* events = Array(j, "events"))
        for (const auto& e : *events) {
            if (!e.is_object()) continue;
            AnimationEvent ev;
            ev.time = Num(e, "time", 0);
            ev.functionName = Str(e, "function");
            ev.intParameter = Int(e, "int", 0);
            ev.floatParameter = Num(e, "float", 0);
            ev.stringParameter = Str(e, "string");
            // Receivers recognise an event by its function name, so one without a name is dropped.
            if (!ev.functionName.empty()) clip->events.push_back(std::move(ev));
        }
    if (const json* curves = Array(j, "curves"))
        for (const auto& c : *curves) {
            if (!c.is_object()) continue;
            TransformCurve curve;
            curve.path = Str(c, "path");
            if (!ParseCurveProperty(Str(c, "property"), curve.property)) {
                error = "unknown curve property " + Str(c, "property");
                return nullptr;
            }
            // A key counts only as a pair of two numbers, such as [0.5, 2]; other entries are
            // passed over without failing the clip.
            if (const json* keys = Array(c, "keys"))
                for (const auto& k : *keys)
                    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                        curve.keys.push_back({k[0].get<float>(), k[1].get<float>()});
            clip->curves.push_back(std::move(curve));
        }
    // Runs after the lists are filled, since sampling and event firing work on sorted times within
    // the length. With length 1, an event at 1.5 moves to 1 and fires at the end.
    clip->Normalise();
    return clip;
}

// State names are not checked against each other here: a transition's target and a layer's default
// state are matched by name in the animator.
std::shared_ptr<AnimatorController> ParseControllerJson(std::string_view text, std::string& error) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = Str(j, "name");
    if (const json* params = Array(j, "parameters"))
        for (const auto& p : *params) {
            if (!p.is_object()) continue;
            AnimatorParameter ap;
            ap.name = Str(p, "name");
            const std::string type = Str(p, "type");
            // The type is required, as a missing one reads as an empty string and ends in the
            // error branch. The default is read with the helper for that type; a trigger takes
            // none.
            if (type == "float")
                ap.type = ParameterType::Float, ap.defaultFloat = Num(p, "default", 0);
            else if (type == "int")
                ap.type = ParameterType::Int, ap.defaultInt = Int(p, "default", 0);
            else if (type == "bool")
                ap.type = ParameterType::Bool, ap.defaultBool = Bool(p, "default", false);
            else if (type == "trigger")
                ap.type = ParameterType::Trigger;
            else {
                error = "unknown parameter type " + type;
                return nullptr;
            }
            // The type has been checked by now, so even a parameter without a name fails the parse
            // if its type is unknown.
            if (!ap.name.empty()) c->parameters.push_back(std::move(ap));
        }
    if (const json* layers = Array(j, "layers"))
        for (const auto& l : *layers) {
            // A skipped entry takes up no index, so the layers after it move down by one.
            if (!l.is_object()) continue;
            AnimatorLayer layer;
            // A layer without a name keeps the default that AnimatorLayer gives it.
            if (auto n = Str(l, "name"); !n.empty()) layer.name = n;
            layer.defaultState = Str(l, "defaultState");
            if (const json* states = Array(l, "states"))
                for (const auto& s : *states) {
                    if (!s.is_object()) continue;
                    AnimatorState st;
                    st.name = Str(s, "name");
                    st.motion = Str(s, "motion");
                    st.speed = Num(s, "speed", 1);
                    st.tag = Str(s, "tag");
                    if (const json* bs = Array(s, "behaviours"))
                        for (const auto& b : *bs)
                            if (b.is_string()) st.behaviours.push_back(b.get<std::string>());
                    if (!Transitions(Array(s, "transitions"), st.transitions, error)) return nullptr;
                    layer.states.push_back(std::move(st));
                }
            if (!Transitions(Array(l, "anyStateTransitions"), layer.anyStateTransitions, error)) return nullptr;
            c->layers.push_back(std::move(layer));
        }
    return c;
}

// The error pointer may be null. Unlike the other two parsers, this one bounds the size and times
// of what it accepts.
std::shared_ptr<const TimelineAsset> ParseTimeline(const std::string& text, std::string* error) {
    constexpr size_t kMaxTracks = 64, kMaxClips = 256;
    constexpr float kMaxSeconds = 600;
    auto fail = [error](const std::string& why) -> std::shared_ptr<const TimelineAsset> {
        if (error) *error = why;
        return nullptr;
    };
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto asset = std::make_shared<TimelineAsset>();
    asset->name = Str(j, "name");
    // The fallback of -1 makes a missing duration fail the range check below; a duration of 0
    // passes.
    asset->duration = Num(j, "duration", -1);
    if (asset->duration < 0 || asset->duration > kMaxSeconds) return fail("duration missing or out of range");
    const json* tracks = Array(j, "tracks");
    if (!tracks) return fail("no tracks");
    // Checked before the loop, so an oversized list is refused before a track is built.
    if (tracks->size() > kMaxTracks) return fail("too many tracks");
    for (const auto& t : *tracks) {
        if (!t.is_object()) return fail("a track is not an object");
        TimelineTrack track;
        track.name = Str(t, "name");
        const std::string kind = Str(t, "kind");
        if (kind == "animation" || kind.empty())
            track.kind = TimelineTrack::Kind::Animation;
        else if (kind == "activation")
            track.kind = TimelineTrack::Kind::Activation;
        else if (kind == "signal")
            track.kind = TimelineTrack::Kind::Signal;
        else
            return fail("track " + track.name + ": unknown kind " + kind);
        if (const json* clips = Array(t, "clips")) {
            if (clips->size() > kMaxClips) return fail("track " + track.name + ": too many clips");
            for (const auto& c : *clips) {
                if (!c.is_object()) return fail("track " + track.name + ": a clip is not an object");
                TimelineClip clip;
                // A clip must give its start, as -1 is refused below, but it may omit its
                // duration, which then is 0.
                clip.start = Num(c, "start", -1);
                clip.duration = Num(c, "duration", 0);
                clip.name = Str(c, "name");
                if (clip.start < 0 || clip.start > kMaxSeconds || clip.duration < 0 || clip.duration > kMaxSeconds)
                    return fail("track " + track.name + ": clip time out of range");
                track.clips.push_back(std::move(clip));
            }
        }
        asset->tracks.push_back(std::move(track));
    }
    return asset;
}

}  // namespace animation
