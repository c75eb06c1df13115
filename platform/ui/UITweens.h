#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/ValueTween.h"

namespace ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Tweens of UI values in the current tween manager. The component is each tween's target
// (for tween::Kill / tween::Complete by target); a tween whose component is destroyed stops.
std::shared_ptr<tween::ValueTween<float>> FadeTo(Graphic* graphic, float alpha, float duration);
std::shared_ptr<tween::ValueTween<float>> FadeTo(CanvasGroup* group, float alpha, float duration);
std::shared_ptr<tween::ValueTween<engine::Color>> ColorTo(Graphic* graphic, engine::Color end, float duration);
std::shared_ptr<tween::ValueTween<engine::Vector2>> AnchorPosTo(RectTransform* rt, engine::Vector2 end, float duration);
std::shared_ptr<tween::ValueTween<float>> AnchorPosXTo(RectTransform* rt, float end, float duration);
std::shared_ptr<tween::ValueTween<float>> AnchorPosYTo(RectTransform* rt, float end, float duration);
std::shared_ptr<tween::ValueTween<engine::Vector3>> AnchorPos3DTo(RectTransform* rt, engine::Vector3 end,
                                                                  float duration);
std::shared_ptr<tween::ValueTween<engine::Vector2>> SizeDeltaTo(RectTransform* rt, engine::Vector2 end, float duration);
std::shared_ptr<tween::ValueTween<float>> FillAmountTo(Image* image, float end, float duration);
std::shared_ptr<tween::ValueTween<float>> SliderValueTo(Slider* slider, float end, float duration);

}  // namespace ui
