#pragma once
// Pull the lava jar out of its holder: the jar leaving the holder's area completes the step.
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/drag/HUDDraggeableItem.h"

class GrabLavaContainerTaskWidget : public LocalTaskWidget {
public:
    engine::Ref<HUDDraggeableItem> lavaContainer;
    engine::Ref<ui::RectTransform> dragBounds;

    void OnDrag(HUDDraggeableItem& item);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    int dragListener_ = -1;
};
