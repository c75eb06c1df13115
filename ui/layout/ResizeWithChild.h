#pragma once
// Resizes its own rect to a child's: size, anchored position and (with matchScale) scale.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/layout/RectTransformChildReference.h"

namespace UI {

class ResizeWithChild : public engine::Component {
public:
    engine::Ref<ui::RectTransform> child;
    bool matchScale = false;
    bool executeOnEnable = false;
    bool forceOnChildChange = false;
    engine::Ref<ui::RectTransform> rectTransform;
    engine::Ref<RectTransformChildReference> childReference;

    virtual void OnChildChange(ui::RectTransform* childRectTransform);
    virtual void Resize(ui::RectTransform* childRectTransform);
    void ForceResize();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    ui::RectTransform* Own();
};

}  // namespace UI
