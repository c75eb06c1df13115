/*
 * Plays effects on a recording device and checks which ones reach it and with what values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/haptics/Haptics.h"

namespace {

TEST(Haptics, PlaysOnTheDeviceUnlessSwitchedOffOrNone) {
    auto device = std::make_shared<haptics::RecordingHapticsDevice>();
    haptics::Haptics h(device);
    h.Play(haptics::HapticType::HeavyImpact);
    h.Play(haptics::HapticType::None);
    h.PlayContinuous(2.0f, -1.0f, 0.5f);
    h.PlayContinuous(1.0f, 1.0f, -1.0f);
    h.SetHapticsActive(false);
    h.Play(haptics::HapticType::Selection);
    ASSERT_EQ(device->played.size(), 1u);
    EXPECT_EQ(device->played[0], haptics::HapticType::HeavyImpact);
    // The call with -1 as its third argument never arrives; the other has intensity 2 cut to 1 and
    // sharpness -1 raised to 0.
    ASSERT_EQ(device->continuous.size(), 1u);
    EXPECT_FLOAT_EQ(device->continuous[0].intensity, 1.0f);
    EXPECT_FLOAT_EQ(device->continuous[0].sharpness, 0.0f);
}

}  // namespace
