#pragma once
// The breathing outline of task pieces, written on the material an image renders with: the
// keywords "_USEBREATHINGLIGHT_ON" / "_USEBREATHINGLIGHT_OFF" and the properties
// "_BorderThickness", "_BorderColor", "_HighlightValue", "_BorderIntensity".
#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/Material.h"

namespace UIOutline {

inline constexpr const char* kMaterial = "Materials/UISpriteOutline";
inline constexpr const char* kOn = "_USEBREATHINGLIGHT_ON";
inline constexpr const char* kOff = "_USEBREATHINGLIGHT_OFF";
inline constexpr const char* kThickness = "_BorderThickness";
inline constexpr const char* kColor = "_BorderColor";
inline constexpr const char* kHighlight = "_HighlightValue";
inline constexpr const char* kIntensity = "_BorderIntensity";

// A fresh copy of the outline material as the resources hold it.
inline std::shared_ptr<render::Material> NewMaterial() {
    auto m = std::make_shared<render::Material>();
    m->SetName(kMaterial);
    return m;
}

// On: ON keyword, thickness and colour; off: OFF keyword, thickness 0, black.
inline void SetBorder(render::Material& m, bool on, float thickness, engine::Color color) {
    m.DisableKeyword(on ? kOff : kOn);
    m.EnableKeyword(on ? kOn : kOff);
    m.SetFloat(kThickness, on ? thickness : 0.0f);
    m.SetColor(kColor, on ? color : engine::Color::Black());
}

}  // namespace UIOutline
