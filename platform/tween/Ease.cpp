/*
 * Turns linear progress from 0 to 1 into eased progress, and maps eases to names and back.
 * Evaluate clamps the time and picks a formula; bounce, elastic and flash curves use the helpers
 * above it. The Out form of a curve is its In form mirrored in time and value, and most InOut
 * forms join two half-size pieces at 0.5. The overshoot argument changes meaning with the ease:
 * amplitude for elastic, pull-back for back, count for flash.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;

// Four arcs of one parabola, shifted and raised. Since n equals d squared, the first reaches 1 at
// t = 1 / 2.75. The others dip to 0.75, 0.9375 and 0.984375 at their centres and rise to 1 at
// their ends; at t = 1 the last gives 0.125 squared + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine whose swing grows as 2 to the power 10(t - 1). The phase s is chosen so that the curve
// meets 1 at the end: there a * sin(2 * pi * s / p) equals 1.
float InElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A period of zero or less would break the division below, so 0.3 stands in.
    float p = period > 0.0f ? period : 0.3f;
    float a = amplitude;
    float s;
    // An amplitude under 1 could not reach the end value, and asin(1 / a) would have no result. It
    // is raised to 1, where the phase is a quarter period.
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else
        s = p / (2.0f * kPi) * std::asin(1.0f / a);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}

float OutElastic(float t, float amplitude, float period) { return 1.0f - InElastic(1.0f - t, amplitude, period); }

// Triangle wave with `flashes` half-waves: 0 -> 1 -> 0 ...
float Triangle(float t, float flashes) {
    // The whole part picks the half-wave and the fraction the place in it. With 3 flashes, t = 0.4
    // gives 1.2: half-wave 1 is odd and falls, so the result is 0.8.
    float s = t * flashes;
    float k = std::floor(s);
    float frac = s - k;
    // The end counts as the last half-wave completed: 3 flashes finish at 1, 2 flashes at 0.
    if (t >= 1.0f) {
        k = flashes - 1.0f;
        frac = 1.0f;
    }
    bool even = std::fmod(k, 2.0f) == 0.0f;
    return even ? frac : 1.0f - frac;
}

// The size is written out, so a new ease needs it raised along with its row. Both name lookups
// search this table.
constexpr std::array<std::pair<Ease, std::string_view>, 37> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
    {Ease::Custom, "Custom"},
}};

}  // namespace

// Clamping first keeps the square roots of the circular eases within range and lets the
// exponential ones test for exact ends. Elastic and back results may still leave 0..1.
float Evaluate(Ease ease, float t, float overshoot, float period) {
    if (t <= 0.0f) t = 0.0f;
    if (t >= 1.0f) t = 1.0f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Unset:
        case Ease::Custom:
            // Relies on kDefaultEase being neither Unset nor Custom, or the call would never end.
            return Evaluate(kDefaultEase, t, overshoot, period);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The halves meet at 0.5: 2 * 0.25 = 0.5 and -0.5 + 2 - 1 = 0.5.
            return t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // Over the second half u runs from -1 to 0, so the result runs from 0.5 to 1.
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the start is returned exactly.
            // OutExpo does the same for its end.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        }
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return InElastic(t, overshoot, period);
        case Ease::OutElastic:
            return OutElastic(t, overshoot, period);
        case Ease::InOutElastic:
            // Each half runs the full curve at double speed and half height, with the period
            // counted in the half's own time.
            if (t < 0.5f) return 0.5f * InElastic(2.0f * t, overshoot, period);
            return 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f, overshoot, period);
        case Ease::InBack:
            // Goes below zero first: with s = 1.7, t = 0.5 gives 0.25 * (1.35 - 1.7) = -0.0875.
            // OutBack mirrors this and passes 1 before settling.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The larger factor deepens the pull-back, which the 0.5 below halves.
            float s2 = s * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: {
            // `overshoot` is the number of flashes (rounded, at least 1); the flashes are weighted
            // in, out or in the middle around the linear course.
            float flashes = std::round(s);
            // The negated test also turns NaN into 1.
            if (!(flashes >= 1.0f)) flashes = 1.0f;
            float tri = Triangle(t, flashes);
            float w = 1.0f;
            if (ease == Ease::InFlash)
                w = t;
            else if (ease == Ease::OutFlash)
                w = 1.0f - t;
            else if (ease == Ease::InOutFlash)
                w = std::sin(kPi * t);
            // The weight blends the linear course (0) with the triangle wave (1). InFlash with 2
            // flashes at t = 0.5 has tri = 1 and w = 0.5, giving 0.75. With an even count Flash
            // and InFlash end at 0, while OutFlash ends at 1 because its weight has run out.
            return t + (tri - t) * w;
        }
    }
    // A value matching no case is treated as linear.
    return t;
}

// The match is exact, including case; an unknown name gives nothing, so the caller can tell it
// from "Unset".
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [ease, n] : kNames)
        if (n == name) return ease;
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the life of the program.
std::string_view EaseName(Ease ease) {
    for (const auto& [e, n] : kNames)
        if (e == ease) return n;
    return "Unset";
}

}  // namespace tween
