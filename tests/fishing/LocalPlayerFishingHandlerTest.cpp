#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fishing/LocalPlayerFishingHandler.h"

namespace {

TEST(LocalPlayerFishingHandler, CastReachGrowsWithTheHoldWithinItsBounds) {
  struct Case {
    float hold;
    float reach;
  };
  const Case cases[] = {
      {0.0f, 1.2f}, {-3.0f, 1.2f}, {0.2f, 1.2f}, {0.5f, 3.0f}, {1.0f, 6.0f}, {4.0f, 6.0f},
      {std::numeric_limits<float>::infinity(), 6.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.2f},
  };
  const engine::Vector3 from{10, 0, -2};
  const engine::Vector3 forward{0, 0, 1};
  for (const Case& c : cases) {
    engine::Vector3 t = LocalPlayerFishingHandler::CastTarget(from, forward, c.hold);
    EXPECT_FLOAT_EQ(t.x, 10.0f) << c.hold;
    EXPECT_FLOAT_EQ(t.y, 0.0f) << c.hold;
    EXPECT_NEAR(t.z, -2.0f + c.reach, 1e-5f) << c.hold;
  }
}

}  // namespace
