/*
 * Defines the interface through which analytics events leave the caller, with one implementation
 * that discards them and one that stores them. Setup consists of SetBuildVersion and then
 * Initialize, and the recording sink notes whether a version was there in time. The four event
 * calls can come in any mix; the recording sink flattens each into an Event and appends it to one
 * vector. Neither implementation sends anything or takes a lock.
 */
#pragma once
// The analytics transport: where design, progression, resource and ad events go. The client
// ships with the no-op sink; tests install the recording one.
#include <optional>
#include <string>
#include <vector>

namespace analytics {

// The numbers are written out, so a cast to int does not depend on the order of the names.
// Undefined is 0, which is also what a zero-initialised value gives.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlow { Undefined = 0, Source = 1, Sink = 2 };
enum class AdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4 };
enum class AdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};

class AnalyticsSink {
public:
    // Virtual, so that deleting a sink through an AnalyticsSink pointer also runs the derived
    // destructor, which frees the recorded strings and events.
    virtual ~AnalyticsSink() = default;
    virtual void SetBuildVersion(const std::string& version) = 0;
    virtual void Initialize() = 0;
    virtual void Design(const std::string& eventName, std::optional<float> value) = 0;
    virtual void Progression(ProgressionStatus status, const std::string& level1,
                             const std::optional<std::string>& level2, const std::optional<std::string>& level3,
                             std::optional<int> score) = 0;
    virtual void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) = 0;
    virtual void Ad(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
                    std::optional<int> duration) = 0;
};

// Lets a caller hold a sink at all times instead of testing for null before each event.
class NullAnalyticsSink : public AnalyticsSink {
public:
    void SetBuildVersion(const std::string&) override {}
    void Initialize() override {}
    void Design(const std::string&, std::optional<float>) override {}
    void Progression(ProgressionStatus, const std::string&, const std::optional<std::string>&,
                     const std::optional<std::string>&, std::optional<int>) override {}
    void Resource(ResourceFlow, const std::string&, float, const std::string&, const std::string&) override {}
    void Ad(AdAction, AdType, const std::string&, const std::string&, std::optional<int>) override {}
};

// Keeps every call, in order.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    // One record type serves four kinds, and `kind` tells which fields carry meaning. For example,
    // Resource(Sink, "gems", 5, "shop", "hat") gives name "gems", amount 5, itemType "shop" and
    // itemId "hat", while `value` and `number` stay empty.
    struct Event {
        enum class Kind { Design, Progression, Resource, Ad } kind = Kind::Design;
        std::string name;  // design event name, first progression level, currency or ad network
        std::optional<float> value;
        ProgressionStatus status = ProgressionStatus::Undefined;
        std::optional<std::string> level2, level3;
        std::optional<int> number;  // score or duration
        ResourceFlow flow = ResourceFlow::Undefined;
        float amount = 0;
        std::string itemType, itemId;  // resource item, or the ad placement in itemId
        AdAction adAction = AdAction::Undefined;
        AdType adType = AdType::Undefined;
    };

    void SetBuildVersion(const std::string& version) override { buildVersion = version; }
    void Initialize() override {
        // Overwritten by each call, so it describes the latest one: Initialize,
        // SetBuildVersion("1.2"), Initialize gives false and then true, with initializeCalls at 2.
        // An empty version string counts as not set.
        initializedAfterVersion = !buildVersion.empty();
        ++initializeCalls;
    }
    void Design(const std::string& eventName, std::optional<float> value) override;
    void Progression(ProgressionStatus status, const std::string& level1, const std::optional<std::string>& level2,
                     const std::optional<std::string>& level3, std::optional<int> score) override;
    void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                  const std::string& itemId) override;
    void Ad(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
            std::optional<int> duration) override;

    std::string buildVersion;
    bool initializedAfterVersion = false;
    int initializeCalls = 0;
    // Grows with each event and is not cleared by Initialize, so a test that reuses the sink also
    // sees the earlier events.
    std::vector<Event> events;
};

}  // namespace analytics
