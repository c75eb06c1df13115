/*
 * Keeps a text in step with a slider by listening to its value changes from creation until
 * destruction. The slider reference must be set before OnCreate, the only place that adds the
 * listener.
 */
#include "ui/tweens/SliderText.h"

#include "core/CompositeFormat.h"
#include "platform/engine/GameObject.h"

void SliderText::OnCreate() {
    sliderText = GetGameObject().GetComponent<ui::Text>();
    if (ui::Slider* s = sliderReference.Get()) {
        engine::Ref<SliderText> self(this);
        listenerId_ = s->onValueChanged.AddListener([self](float v) {
            if (SliderText* t = self.Get()) t->UpdateText(v);
        });
    }
}

void SliderText::OnEnable() {
    // The listener reports changes only, so the text for the current value comes from here.
    if (ui::Slider* s = sliderReference.Get()) UpdateText(s->Value());
}

void SliderText::OnDestroy() {
    // An id of 0 means that no listener is registered.
    if (ui::Slider* s = sliderReference.Get(); s && listenerId_ != 0) s->onValueChanged.RemoveListener(listenerId_);
    listenerId_ = 0;
}

void SliderText::UpdateText(float sliderValue) {
    ui::Slider* s = sliderReference.Get();
    ui::Text* t = sliderText.Get();
    if (!s || !t) return;
    t->SetText(StringFormat("{0}/{1}", sliderValue, s->MaxValue()));
}
