#pragma once
// The crew's count of tasks still to do, for hide and seek and hidden tasks.
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDTaskCrewmateSummary : public UIComponent {
public:
    void OnInit() override;
    void Hide(bool skipAnimation) override;

    engine::Ref<ui::Text> entry;
    int remainingTask = -1;

protected:
    void OnEnable() override { remainingTask = -1; }
    void OnUpdate() override;
};
