/*
 * Checks how AnalyticsService translates its calls into the events that reach the transport. The
 * fixture writes an app version into the engine's settings and installs a recording sink; each
 * test then fetches the service and reads back what the sink collected. Events are compared by
 * index, so the order of the calls in a test matters.
 */
#include "online/ZeltAnalyticsSdk/AnalyticsService.h"

#include <gtest/gtest.h>

#include "online/ApiService.h"
#include "platform/analytics/AnalyticsTransport.h"
#include "platform/engine/Engine.h"

namespace {

using namespace ZeltAnalyticsSdk;
using analytics::RecordingAnalyticsSink;
using Kind = RecordingAnalyticsSink::Event::Kind;

class AnalyticsServiceTest : public ::testing::Test {
protected:
    // Both steps must come before the first Instance call of a test, because the service takes the
    // version and the sink when it starts.
    void SetUp() override {
        ApiService::Settings(e).appVersion = "4.5.6";
        analytics::AnalyticsTransport::Install(e, sink);
    }
    engine::Engine e;
    std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
};

TEST_F(AnalyticsServiceTest, StartsWithTheBuildVersionAndSendsTheLaunch) {
    AnalyticsService* service = AnalyticsService::Instance();
    EXPECT_EQ(sink->buildVersion, "4.5.6");
    // The sink has to know the build version by the time it is initialized, and initialization
    // must happen once.
    EXPECT_TRUE(sink->initializedAfterVersion);
    EXPECT_EQ(sink->initializeCalls, 1);
    // The three calls cover no value, arguments without a value, and a value with arguments. Only
    // the last may carry a number, and 3.5 is exact as a float, so equality is enough.
    service->TrackEvent("App:Launch", std::nullopt);
    service->TrackEvent("Shop:Open", AnalyticsService::Args{{"tab", "gems"}});
    service->TrackEvent("Match:End", 3.5f, AnalyticsService::Args{{"x", "y"}});
    ASSERT_EQ(sink->events.size(), 3u);
    EXPECT_EQ(sink->events[0].name, "App:Launch");
    EXPECT_FALSE(sink->events[0].value);
    EXPECT_FALSE(sink->events[1].value);
    EXPECT_EQ(sink->events[2].value, 3.5f);
    for (const auto& event : sink->events) EXPECT_EQ(event.kind, Kind::Design);
}

TEST_F(AnalyticsServiceTest, MapsProgressionResourceAndAdCalls) {
    AnalyticsService* service = AnalyticsService::Instance();
    service->TrackProgression(AnalyticsProgressionType::Complete, "world1", 10);
    service->TrackProgression(AnalyticsProgressionType::Fail, "world1", "level2", std::nullopt);
    service->TrackResource(AnalyticsResourceFlowType::Sink, "coins", 30.0f, "cosmetic", "hat-crown");
    // Pairs each ad event with the action expected in the sink. The value 9 is cast in to show
    // that an unlisted event becomes Undefined instead of failing.
    struct AdCase {
        AnalyticsAdEvent in;
        analytics::AdAction out;
    } ads[] = {
        {AnalyticsAdEvent::Show, analytics::AdAction::Show},
        {AnalyticsAdEvent::Failed, analytics::AdAction::FailedShow},
        {AnalyticsAdEvent::Clicked, analytics::AdAction::Clicked},
        {static_cast<AnalyticsAdEvent>(9), analytics::AdAction::Undefined},
    };
    for (const auto& ad : ads) service->TrackAd(ad.in, AnalyticsAdType::RewardedVideo, "net", "menu", 15);
    // Two progression events, one resource event and four ad events make seven.
    ASSERT_EQ(sink->events.size(), 7u);
    EXPECT_EQ(sink->events[0].status, analytics::ProgressionStatus::Complete);
    EXPECT_EQ(sink->events[0].number, 10);
    // The first call gives a single level and a score, the second two levels and no score, so the
    // missing part must stay absent in each.
    EXPECT_FALSE(sink->events[0].level2);
    EXPECT_EQ(sink->events[1].level2, "level2");
    EXPECT_FALSE(sink->events[1].number);
    EXPECT_EQ(sink->events[2].flow, analytics::ResourceFlow::Sink);
    EXPECT_EQ(sink->events[2].itemId, "hat-crown");
    for (int i = 0; i < 4; ++i) {
        // The ad events follow the first three, so case 0 is found at index 3 and case 3 at index
        // 6.
        EXPECT_EQ(sink->events[3 + i].adAction, ads[i].out) << i;
        EXPECT_EQ(sink->events[3 + i].adType, analytics::AdType::RewardedVideo);
        EXPECT_EQ(sink->events[3 + i].itemId, "menu");
    }
}

}  // namespace
