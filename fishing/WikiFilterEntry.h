/*
 * Holds one choice's settings and its selection flag; the list's owner sets onFilterClicked and
 * drives SetIsSelected and Render, as a click alone does not highlight the entry.
 */
#pragma once
// One choice of the wiki's rarity filter list.
#include <functional>
#include <optional>

#include "core/data/DataRarity.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

enum class FilterType { None = 0, Rarity = 1 };

class WikiFilterEntry : public engine::Component {
public:
    FilterType filterType = FilterType::Rarity;
    // None makes this the entry that clears the filter.
    DataRarity rarityFilter = DataRarity::None;
    engine::Ref<ui::Image> itemBackgroundImage;
    engine::Ref<ui::Button> filterEntryButton;
    bool isSelected = false;
    // Background tint while selected, with channels written as parts of 255; unselected entries
    // are white.
    engine::Color selectedColor{1.0f / 255, 126.0f / 255, 236.0f / 255, 1};
    std::function<void(FilterType, std::optional<DataRarity>)> onFilterClicked;

    void Initialize();
    std::optional<DataRarity> GetFilterValue() const;
    void Render();
    void SetIsSelected(bool value) { isSelected = value; }
    void OnFilterEntryClicked();
};
