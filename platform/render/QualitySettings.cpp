/*
 * Keeps the quality level in a per-engine slot, clamped so it indexes the name list: 7 becomes 2.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace render {

QualitySettings& QualitySettings::Of(engine::Engine& engine) { return engine.Slot<QualitySettings>(); }

void QualitySettings::SetQualityLevel(int level) { level_ = std::clamp(level, 0, static_cast<int>(names_.size()) - 1); }

}  // namespace render
