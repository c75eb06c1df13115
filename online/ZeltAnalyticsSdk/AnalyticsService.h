/*
 * Gives callers design, progression, resource and ad events without exposing the transport's
 * types. Optional parameters mark what an event lacks, and the overloads spare callers from
 * spelling out those gaps.
 */
#pragma once
// The maker's analytics facade: its own enumerations and optional values, mapped onto the
// analytics transport.
#include <map>
#include <optional>
#include <string>

#include "core/Singleton.h"

namespace ZeltAnalyticsSdk {

// The numbers are part of the contract: the value is cast straight to the transport's enumeration,
// so renumbering or reordering changes what is reported.
enum class AnalyticsProgressionType { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class AnalyticsResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };
// Translated case by case, so a new enumerator also needs its own case in ActionOf, or it is
// reported as undefined.
enum class AnalyticsAdEvent { Show = 0, Failed = 1, Clicked = 2 };
// Cast by number like the progression type, so the values must stay as they are.
enum class AnalyticsAdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};

class AnalyticsService : public Singleton<AnalyticsService> {
public:
    using Args = std::map<std::string, std::string>;

    void TrackEvent(const std::string& eventName, std::optional<float> eventValue);
    // The arguments are not sent.
    void TrackEvent(const std::string& eventName, const Args& args);
    void TrackEvent(const std::string& eventName, std::optional<float> eventValue, const Args& args);
    void TrackProgression(AnalyticsProgressionType type, const std::string& value1, std::optional<int> score);
    void TrackProgression(AnalyticsProgressionType type, const std::string& value1, const std::string& value2,
                          std::optional<int> score);
    // The form the other two lead to, and the one that can carry a value3.
    void TrackProgression(AnalyticsProgressionType type, const std::string& value1,
                          const std::optional<std::string>& value2, const std::optional<std::string>& value3,
                          std::optional<int> score);
    void TrackResource(AnalyticsResourceFlowType flowType, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId);
    void TrackAd(AnalyticsAdEvent adEvent, AnalyticsAdType adType, const std::string& adSdkName,
                 const std::string& adPlacement, std::optional<int> duration);

protected:
    // Passes the app version to the sink and starts it.
    void OnInit() override;
};

}  // namespace ZeltAnalyticsSdk
