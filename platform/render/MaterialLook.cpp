/*
 * Translates a material's named properties into the outline, highlight, noise, dissolve, fill and
 * tint the painter understands. Outline, highlight and fill are each settled by a chain of
 * conditions where the first match wins, so the order of the branches is the priority between
 * competing properties. The colour fill comes after the highlight because it builds on the value
 * already set there.
 */
#include "platform/render/MaterialLook.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

PaintColor LookColor(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

MaterialLook MaterialLook::From(const PropertyBag& p, float pixelsPerUnit, float time) {
    MaterialLook look;
    const float border = p.GetFloat("_BorderThickness");
    const float intensity =
        p.HasProperty("_BorderIntensity") ? std::clamp(p.GetFloat("_BorderIntensity"), 0.0f, 1.0f) : 1.0f;
    // A border with zero intensity counts as none, which lets "_OutlineWidth" take over.
    if (border > 0 && intensity > 0) {
        engine::Color c = p.GetColor("_BorderColor", engine::Color::Black());
        look.effect.outlineWidth = border * pixelsPerUnit;
        look.effect.outlineColor = {c.r, c.g, c.b, c.a * intensity};
    } else if (const float outline = p.GetFloat("_OutlineWidth"); outline > 0) {
        look.effect.outlineWidth = outline * pixelsPerUnit;
        look.effect.outlineColor = LookColor(p.GetColor("_OutlineColor", engine::Color::Black()));
    }
    // Lightening toward white wins over the coloured highlight when both are set.
    if (const float lighten = std::clamp(p.GetFloat("_HighlightValue"), 0.0f, 1.0f); lighten > 0) {
        look.effect.highlight = lighten;
        look.effect.highlightColor = {1, 1, 1, 1};
    } else if (const float mix = std::clamp(p.GetFloat("_HighlightIntensity"), 0.0f, 1.0f); mix > 0) {
        look.effect.highlight = mix;
        look.effect.highlightColor = LookColor(p.GetColor("_HighlightColor", engine::Color::White()));
    }
    look.effect.staticIntensity = std::clamp(p.GetFloat("_StaticIntensity"), 0.0f, 1.0f);
    // "_Age" is the lock material's opening, 0 whole to 1 gone: the same dissolve.
    look.effect.dissolve = std::clamp(std::max(p.GetFloat("_Dissolve"), p.GetFloat("_Age")), 0.0f, 1.0f);
    // The seed moves in steps of 1/30 of a time unit, so draws within one step share the same
    // noise: a time of 0.5 gives 15 * 7.31 = 109.65.
    if (look.effect.staticIntensity > 0) look.effect.seed = std::floor(time * 30.0f) * 7.31f;
    if (auto order = p.GetTexture("_ImageUV"); order && p.HasProperty("_CompletionValue")) {
        // A spell fill: the shape shows along its fill order, whole at a completion of 0.5.
        look.effect.order = order.get();
        // A completion of 0.2 gives a limit of 0.4. `fill` stays negative here, so the shape is
        // not cut a second time.
        look.effect.orderLimit = std::clamp(p.GetFloat("_CompletionValue") * 2.0f, 0.0f, 1.0f);
    } else if (p.HasProperty("_CompletionValue"))
        look.fill = std::clamp(p.GetFloat("_CompletionValue"), 0.0f, 1.0f);
    else if (p.HasProperty("_FillAmount") && p.HasProperty("_BorderColor") && border <= 0) {
        // A colour fill over the whole shape (a pack filling with light as it opens).
        look.effect.highlight = std::max(look.effect.highlight, std::clamp(p.GetFloat("_FillAmount"), 0.0f, 1.0f));
        // The border colour replaces an earlier highlight colour, while the stronger share is
        // kept: a highlight of 0.3 with a fill of 0.6 ends at 0.6.
        look.effect.highlightColor = LookColor(p.GetColor("_BorderColor", engine::Color::White()));
    } else if (p.HasProperty("_FillAmount")) {
        // Reached when there is no "_BorderColor" or a border is drawn; here the amount shows a
        // share of the shape.
        look.fill = std::clamp(p.GetFloat("_FillAmount"), 0.0f, 1.0f);
    }
    if (p.HasProperty("_TintColor")) look.tint = p.GetColor("_TintColor", engine::Color::White());
    // The alphas multiply: a tint alpha of 0.8 with "_Alpha" 0.5 and "_Fade" 0.5 ends at 0.2.
    if (p.HasProperty("_Alpha")) look.tint.a *= std::clamp(p.GetFloat("_Alpha", 1.0f), 0.0f, 1.0f);
    if (p.HasProperty("_Fade")) look.tint.a *= std::clamp(p.GetFloat("_Fade", 1.0f), 0.0f, 1.0f);
    return look;
}

}  // namespace render
