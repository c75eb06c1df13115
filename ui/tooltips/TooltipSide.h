#pragma once

// The side of the target element on which a tooltip is shown.
enum class TooltipSide { left = 0, right = 1 };
