/*
 * Forwards each event to the engine's analytics sink, which is looked up again for every call
 * rather than stored. The short overloads fill the gaps with empty optionals and end in the widest
 * one, which alone talks to the sink. Enumerations cross over either by number or, for ad events,
 * through a switch.
 */
#include "online/ZeltAnalyticsSdk/AnalyticsService.h"

#include "online/ApiService.h"
#include "platform/analytics/AnalyticsTransport.h"
#include "platform/engine/Engine.h"

namespace ZeltAnalyticsSdk {
namespace {

analytics::AnalyticsSink& Sink(engine::Engine& e) { return analytics::AnalyticsTransport::Of(e); }

// Mapped by name because the two enumerations need not share numbers or wording: Failed becomes
// FailedShow.
analytics::AdAction ActionOf(AnalyticsAdEvent adEvent) {
    switch (adEvent) {
        case AnalyticsAdEvent::Show:
            return analytics::AdAction::Show;
        case AnalyticsAdEvent::Failed:
            return analytics::AdAction::FailedShow;
        case AnalyticsAdEvent::Clicked:
            return analytics::AdAction::Clicked;
    }
    // Reached by a number outside the enumerators, such as 3 cast to AnalyticsAdEvent.
    return analytics::AdAction::Undefined;
}

}  // namespace

void AnalyticsService::OnInit() {
    engine::Engine& e = GetEngine();
    // The version is handed over first, so the sink already has it when Initialize() runs.
    Sink(e).SetBuildVersion(ApiService::Settings(e).appVersion);
    Sink(e).Initialize();
}

void AnalyticsService::TrackEvent(const std::string& eventName, std::optional<float> eventValue) {
    TrackEvent(eventName, eventValue, Args{});
}

void AnalyticsService::TrackEvent(const std::string& eventName, const Args& args) {
    // An empty optional says the event has no value, which differs from a value of 0.
    TrackEvent(eventName, std::nullopt, args);
}

// The arguments are unnamed because they go no further: the name and the optional value are what
// reaches the sink.
void AnalyticsService::TrackEvent(const std::string& eventName, std::optional<float> eventValue, const Args&) {
    Sink(GetEngine()).Design(eventName, eventValue);
}

void AnalyticsService::TrackProgression(AnalyticsProgressionType type, const std::string& value1,
                                        std::optional<int> score) {
    TrackProgression(type, value1, std::nullopt, std::nullopt, score);
}

void AnalyticsService::TrackProgression(AnalyticsProgressionType type, const std::string& value1,
                                        const std::string& value2, std::optional<int> score) {
    // The plain string is wrapped into an optional, so an empty value2 still counts as present,
    // unlike the std::nullopt of the overload above.
    TrackProgression(type, value1, value2, std::nullopt, score);
}

void AnalyticsService::TrackProgression(AnalyticsProgressionType type, const std::string& value1,
                                        const std::optional<std::string>& value2,
                                        const std::optional<std::string>& value3, std::optional<int> score) {
    // The cast carries the number across unchanged: Complete, which is 2, arrives as
    // ProgressionStatus 2. Both enumerations must therefore keep the same numbering.
    Sink(GetEngine()).Progression(static_cast<analytics::ProgressionStatus>(type), value1, value2, value3, score);
}

void AnalyticsService::TrackResource(AnalyticsResourceFlowType flowType, const std::string& currency, float amount,
                                     const std::string& itemType, const std::string& itemId) {
    Sink(GetEngine()).Resource(static_cast<analytics::ResourceFlow>(flowType), currency, amount, itemType, itemId);
}

void AnalyticsService::TrackAd(AnalyticsAdEvent adEvent, AnalyticsAdType adType, const std::string& adSdkName,
                               const std::string& adPlacement, std::optional<int> duration) {
    // Two conversions meet here: the event goes through ActionOf, while the ad type is cast and so
    // depends on matching numbers.
    Sink(GetEngine()).Ad(ActionOf(adEvent), static_cast<analytics::AdType>(adType), adSdkName, adPlacement, duration);
}

}  // namespace ZeltAnalyticsSdk
