#pragma once
// The engine's analytics sink: the no-op one unless another is installed.
#include <memory>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {
class Engine;
}

namespace analytics {

class AnalyticsTransport {
public:
    static AnalyticsSink& Of(engine::Engine& engine);
    static void Install(engine::Engine& engine, std::shared_ptr<AnalyticsSink> sink);
};

}  // namespace analytics
