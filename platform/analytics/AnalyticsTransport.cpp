/*
 * Keeps one analytics sink per engine in an engine slot that starts with the no-op sink; Install
 * swaps a null pointer for another no-op sink, so Of can dereference unchecked.
 */
#include "platform/analytics/AnalyticsTransport.h"

#include "platform/engine/Engine.h"

namespace analytics {
namespace {

struct TransportState {
    std::shared_ptr<AnalyticsSink> sink = std::make_shared<NullAnalyticsSink>();
};

}  // namespace

AnalyticsSink& AnalyticsTransport::Of(engine::Engine& engine) { return *engine.Slot<TransportState>().sink; }

void AnalyticsTransport::Install(engine::Engine& engine, std::shared_ptr<AnalyticsSink> sink) {
    engine.Slot<TransportState>().sink = sink ? std::move(sink) : std::make_shared<NullAnalyticsSink>();
}

}  // namespace analytics
