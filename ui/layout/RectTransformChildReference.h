#pragma once
// Tells its owner when the size of its object's rect transform changed.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class RectTransformChildReference : public engine::Component, public ui::RectTransformDimensionsListener {
public:
    engine::Ref<ui::RectTransform> rectTransform;
    std::function<void(ui::RectTransform*)> onResized;

    void OnRectTransformDimensionsChange() override;

protected:
    void OnCreate() override;
};
