#pragma once
// One page number under the cosmetics room's grid: a toggle in the row's group, showing the
// page index plus one; a click asks for its page.
#include <cstdint>
#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class CosmeticPaginationEntry : public engine::Component, public ui::IPointerClickHandler {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/CosmeticRoom/CosmeticPaginationEntry";
    static constexpr float kWidth = 56.0f;

    void SetIsSelected(bool v) { isSelected = v; }
    uint8_t GetPage() const { return pageNumber; }
    void SetPage(uint8_t page) { pageNumber = page; }
    void Render();
    void OnSelected(bool value);
    void OnPointerClick(ui::PointerEventData& e) override;

    engine::Color textSelectedColor{1, 1, 1, 1};
    engine::Color textUnselectedColor{1, 1, 1, 1};
    engine::Ref<ui::Toggle> toggle;
    engine::Ref<ui::Text> pageNumberText;
    uint8_t pageNumber = 0;
    bool isSelected = false;
    std::function<void(uint8_t)> onSelected;

protected:
    void OnCreate() override;
};
