/*
 * Turns each analytics call into one flat Event and appends it to `events`, so the vector keeps
 * the order of calls across all four kinds. Some Event fields are shared between kinds, so a
 * reader must look at `kind` first. Fields that a call does not set keep their defaults.
 */
#include "platform/analytics/AnalyticsSink.h"

namespace analytics {

void RecordingAnalyticsSink::Design(const std::string& eventName, std::optional<float> value) {
    Event e;
    e.kind = Event::Kind::Design;
    e.name = eventName;
    e.value = value;
    // The name was copied into `e`, so the move hands over that copy and the caller's string stays
    // intact.
    events.push_back(std::move(e));
}

void RecordingAnalyticsSink::Progression(ProgressionStatus status, const std::string& level1,
                                         const std::optional<std::string>& level2,
                                         const std::optional<std::string>& level3, std::optional<int> score) {
    Event e;
    e.kind = Event::Kind::Progression;
    e.status = status;
    e.name = level1;
    e.level2 = level2;
    e.level3 = level3;
    // Stays empty when no score was given, which keeps that case distinct from a score of 0.
    e.number = score;
    events.push_back(std::move(e));
}

void RecordingAnalyticsSink::Resource(ResourceFlow flow, const std::string& currency, float amount,
                                      const std::string& itemType, const std::string& itemId) {
    Event e;
    e.kind = Event::Kind::Resource;
    e.flow = flow;
    e.name = currency;
    e.amount = amount;
    e.itemType = itemType;
    e.itemId = itemId;
    events.push_back(std::move(e));
}

void RecordingAnalyticsSink::Ad(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
                                std::optional<int> duration) {
    Event e;
    e.kind = Event::Kind::Ad;
    e.adAction = action;
    e.adType = type;
    e.name = sdkName;
    // The placement borrows the item id field, while `itemType` stays empty for an ad.
    e.itemId = placement;
    e.number = duration;
    events.push_back(std::move(e));
}

}  // namespace analytics
