/*
 * Checks timeline parsing and the director that plays a parsed timeline against scene objects. The
 * first test feeds ParseTimeline bad JSON and expects null plus a telling reason. The second
 * parses a small timeline, binds its tracks by name to an object and a callback, then steps the
 * engine so that game time alone moves playback. Asset and bindings are set before Play, because a
 * clip at time 0 fires inside that call.
 */
#include "platform/animation/PlayableDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Timeline.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

TEST(Timeline, MalformedDocumentsAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each document breaks one rule, and the reason is only a fragment searched for in the error
    // text. Several clip cases leave out the kind and still expect a range error, so a missing
    // kind must not be reported first. 1e40 is valid JSON but exceeds what a float can hold.
    const std::vector<Case> cases = {
        {"[]", "not a JSON object"},
        {R"({"tracks": []})", "duration"},
        {R"({"duration": -1, "tracks": []})", "duration"},
        {R"({"duration": 9999, "tracks": []})", "duration"},
        {R"({"duration": 2})", "no tracks"},
        {R"({"duration": 2, "tracks": [3]})", "not an object"},
        {R"({"duration": 2, "tracks": [{"kind": "sound", "name": "A"}]})", "unknown kind"},
        {R"({"duration": 2, "tracks": [{"name": "A", "clips": [{"duration": 1}]}]})", "out of range"},
        {R"({"duration": 2, "tracks": [{"name": "A", "clips": [{"start": 1, "duration": -2}]}]})", "out of range"},
        {R"({"duration": 2, "tracks": [{"name": "A", "clips": [{"start": 1e40}]}]})", "out of range"},
        {"{\"duration\": 2, \"tracks\": [", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(animation::ParseTimeline(c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    // A signal clip needs no duration, only a start inside the timeline and the name to send.
    auto ok = animation::ParseTimeline(
        R"({"name": "T", "duration": 2, "tracks": [{"kind": "signal", "name": "S", "clips": [{"start": 1, "name": "Go"}]}]})",
        &error);
    ASSERT_NE(ok, nullptr) << error;
    EXPECT_EQ(ok->tracks[0].kind, animation::TimelineTrack::Kind::Signal);
    EXPECT_EQ(ok->tracks[0].clips[0].name, "Go");
}

TEST(PlayableDirector, TracksActOnTheirBindingsOnGameTimeAndTheEndStopsIt) {
    engine::Engine e;
    std::string error;
    // The Nobody track is never bound, so this also checks that playback goes on past a track
    // without a target.
    auto asset = animation::ParseTimeline(R"({"duration": 2, "tracks": [
        {"kind": "activation", "name": "Beam", "clips": [{"start": 0.5, "duration": 0.5}]},
        {"kind": "signal", "name": "Sound", "clips": [{"start": 0, "name": "Open"}, {"start": 1.5, "name": "Close"}]},
        {"kind": "animation", "name": "Nobody", "clips": [{"start": 0, "name": "Idle"}]}]})",
                                          &error);
    ASSERT_NE(asset, nullptr) << error;
    auto* root = e.CreateObject("Director");
    auto* d = root->AddComponent<animation::PlayableDirector>();
    auto* beam = e.CreateObject("Beam");
    // Starting inactive makes the later switch to active attributable to the activation clip.
    beam->SetActive(false);
    std::vector<std::string> heard;
    int stops = 0;
    d->playableAsset = asset;
    d->SetObjectBinding("Beam", beam);
    d->SetSignalBinding("Sound", [&](const std::string& m) { heard.push_back(m); });
    d->AddStoppedListener([&](animation::PlayableDirector&) { ++stops; });
    d->Play();
    EXPECT_EQ(heard, (std::vector<std::string>{"Open"})) << "a clip at 0 fires on play";
    struct Step {
        int frames;
        bool beam;
        size_t signals;
        bool playing;
    };
    // 60 frames a second: 0.25 s, 0.75 s, 1.25 s, 1.75 s, 2.25 s.
    for (const Step& s : std::vector<Step>{{15, false, 1, true},
                                           {30, true, 1, true},
                                           {30, false, 1, true},
                                           {30, false, 2, true},
                                           {30, false, 2, false}}) {
        // Steps add up: 15 + 30 frames is 0.75 s, inside the beam's 0.5 to 1.0 s clip, so it is
        // on; at 1.25 s it is off again. Close is heard between 1.25 and 1.75 s, and 2.25 s lies
        // past the 2 s duration, so playing ends.
        e.StepFrames(s.frames, 1.0f / 60);
        EXPECT_EQ(beam->ActiveSelf(), s.beam) << d->Time();
        EXPECT_EQ(heard.size(), s.signals) << d->Time();
        EXPECT_EQ(d->IsPlaying(), s.playing) << d->Time();
    }
    EXPECT_EQ(stops, 1);
    // Playing again starts from the beginning: 40 frames is about 0.67 s, back inside the beam's
    // clip, so Stop is called while the object is on.
    d->Play();
    e.StepFrames(40, 1.0f / 60);
    EXPECT_TRUE(beam->ActiveSelf());
    d->Stop();
    EXPECT_FALSE(beam->ActiveSelf()) << "a stop leaves activation objects off";
    EXPECT_EQ(stops, 2);
    d->Stop();
    EXPECT_EQ(stops, 2) << "stopping a stopped director says nothing";
}

}  // namespace
