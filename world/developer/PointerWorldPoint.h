#pragma once
// The pointer's world point at a depth in front of the main camera, when there is one.
#include <optional>

#include "platform/engine/Vector3.h"

std::optional<engine::Vector3> PointerWorldPoint(float depth);
