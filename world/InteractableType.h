#pragma once
// What using an interactable does: the use key, a murder, a body report, or nothing.
#include <cstdint>

enum class InteractableType : int32_t { MapInteraction = 0, MurderPlayer = 1, BodyReport = 2, None = 3 };
