/*
 * Names three camera scaling modes with fixed numbers, None being zero.
 */
#pragma once

enum class CameraScalingType {
    None = 0,
    FixedWidth = 1,
    FixedHeight = 2,
};
