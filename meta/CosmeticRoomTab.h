#pragma once
// A tab button of the cosmetics room: names one tab kind and reports it when clicked.
#include <functional>

#include "meta/CosmeticRoomType.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIComponent.h"
#include "ui/buttons/UIButtonSwitchSprites.h"

class CosmeticRoomTab : public UIComponent {
public:
    void OnInit() override;
    void SetOnSelected(std::function<void(CosmeticRoomType)> cb) { onSelected = std::move(cb); }
    // The switch sprites show selected exactly for the tab's own type.
    void SetHighlighted(CosmeticRoomType current);
    virtual void OnTriggerSelected() {
        if (onSelected) onSelected(type);
    }

    CosmeticRoomType type = CosmeticRoomType::None;
    std::function<void(CosmeticRoomType)> onSelected;
    engine::Ref<UIButtonSwitchSprites> buttonSwitchSprites;
    engine::Ref<ui::Button> button;
};
