/*
 * Builds tweens that animate one value of a UI component. Each function hands tween::ToOf the
 * component, a getter, a setter, the end value and the duration, and returns the tween to the
 * caller. The lambdas capture nothing and work on the component passed to them, so they hold no
 * pointer of their own that could outlive it.
 */
#include "platform/ui/UITweens.h"

#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace ui {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Writes only the alpha, so the red, green and blue can be changed by other code while the fade
// runs.
std::shared_ptr<tween::ValueTween<float>> FadeTo(Graphic* g, float alpha, float duration) {
    return tween::ToOf<float>(
        g, [](Graphic& o) { return o.color.a; }, [](Graphic& o, float v) { o.color.a = v; }, alpha, duration);
}

std::shared_ptr<tween::ValueTween<float>> FadeTo(CanvasGroup* group, float alpha, float duration) {
    return tween::ToOf<float>(
        group, [](CanvasGroup& o) { return o.alpha; }, [](CanvasGroup& o, float v) { o.alpha = v; }, alpha, duration);
}

// Writes the whole colour including alpha, so it competes with a FadeTo on the same graphic:
// whichever writes last in a frame wins.
std::shared_ptr<tween::ValueTween<Color>> ColorTo(Graphic* g, Color end, float duration) {
    return tween::ToOf<Color>(
        g, [](Graphic& o) { return o.color; }, [](Graphic& o, const Color& v) { o.color = v; }, end, duration);
}

std::shared_ptr<tween::ValueTween<Vector2>> AnchorPosTo(RectTransform* rt, Vector2 end, float duration) {
    return tween::ToOf<Vector2>(
        rt, [](RectTransform& o) { return o.AnchoredPosition(); },
        [](RectTransform& o, const Vector2& v) { o.SetAnchoredPosition(v); }, end, duration);
}

std::shared_ptr<tween::ValueTween<float>> AnchorPosXTo(RectTransform* rt, float end, float duration) {
    return tween::ToOf<float>(
        rt, [](RectTransform& o) { return o.AnchoredPosition().x; },
        [](RectTransform& o, float v) {
            // y is read again at each write instead of being kept from the start, so this can run
            // beside AnchorPosYTo. If y has reached 7 when x is set to 3, the position becomes (3,
            // 7).
            o.SetAnchoredPosition({v, o.AnchoredPosition().y});
        },
        end, duration);
}

std::shared_ptr<tween::ValueTween<float>> AnchorPosYTo(RectTransform* rt, float end, float duration) {
    return tween::ToOf<float>(
        rt, [](RectTransform& o) { return o.AnchoredPosition().y; },
        [](RectTransform& o, float v) {
            // Keeps the current x in the same way; AnchorPosTo sets both axes and would overwrite
            // either single-axis tween.
            o.SetAnchoredPosition({o.AnchoredPosition().x, v});
        },
        end, duration);
}

std::shared_ptr<tween::ValueTween<Vector3>> AnchorPos3DTo(RectTransform* rt, Vector3 end, float duration) {
    return tween::ToOf<Vector3>(
        rt, [](RectTransform& o) { return o.AnchoredPosition3D(); },
        [](RectTransform& o, const Vector3& v) { o.SetAnchoredPosition3D(v); }, end, duration);
}

std::shared_ptr<tween::ValueTween<Vector2>> SizeDeltaTo(RectTransform* rt, Vector2 end, float duration) {
    return tween::ToOf<Vector2>(
        rt, [](RectTransform& o) { return o.SizeDelta(); },
        [](RectTransform& o, const Vector2& v) { o.SetSizeDelta(v); }, end, duration);
}

std::shared_ptr<tween::ValueTween<float>> FillAmountTo(Image* image, float end, float duration) {
    return tween::ToOf<float>(
        image, [](Image& o) { return o.FillAmount(); }, [](Image& o, float v) { o.SetFillAmount(v); }, end, duration);
}

// Goes through SetValue, so whatever that setter does besides storing the number also happens on
// the tween's writes.
std::shared_ptr<tween::ValueTween<float>> SliderValueTo(Slider* slider, float end, float duration) {
    return tween::ToOf<float>(
        slider, [](Slider& o) { return o.Value(); }, [](Slider& o, float v) { o.SetValue(v); }, end, duration);
}

}  // namespace ui
