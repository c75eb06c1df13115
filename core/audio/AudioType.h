/*
 * Tells music from effects, for exclusive music and per-type volumes.
 */
#pragma once
#include <cstdint>

enum class AudioType : int32_t { Music = 0, Effect = 1 };
