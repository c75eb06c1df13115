#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tween {

// Standard easing curves. Unset means "the layer's default" (OutQuad).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom,
};

// A custom curve maps linear progress 0..1 to eased progress (it may overshoot).
using EaseCurve = std::function<float(float)>;

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;  // back overshoot, elastic amplitude
inline constexpr float kDefaultPeriod = 0.0f;         // elastic period (0 = 0.3 of the span)

// Eased progress for linear progress t (0..1). `overshoot` is the back overshoot, the elastic
// amplitude or the flash count; `period` the elastic period. Custom and Unset map to the default.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);

// Names as written ("Linear", "InOutSine", "OutBounce", "InFlash"); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace tween
