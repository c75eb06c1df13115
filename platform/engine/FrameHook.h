#pragma once
// The per-frame hooks the engine keeps lists of callers for, as indices and bits.
#include <cstdint>

namespace engine {

enum class FrameHook : uint8_t { FixedUpdate, Update, LateUpdate, EndOfFrame };

inline constexpr int kFrameHookCount = 4;
inline constexpr uint8_t kAllFrameHooks = (1u << kFrameHookCount) - 1;

constexpr uint8_t FrameHookBit(FrameHook hook) { return static_cast<uint8_t>(1u << static_cast<int>(hook)); }

}  // namespace engine
