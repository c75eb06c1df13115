#pragma once
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

// Development drawing hooks; they draw nothing in the client.
namespace EditorUtils {
inline constexpr int arrowSegments = 32;
inline void ArrowGizmo(engine::Vector3, engine::Vector3, engine::Color = engine::Color::White()) {}
inline void ArrowDebug(engine::Vector3, engine::Vector3, engine::Color = engine::Color::White()) {}
inline void TextHandle(engine::Vector3, std::string_view) {}
}  // namespace EditorUtils
