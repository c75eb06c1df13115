/*
 * Declares the dropdown's state and its redraw steps: filterValue and isShowingDropdownContent
 * hold the state, and the two render methods copy it to the parts found in OnCreate.
 */
#pragma once
// The wiki's rarity filter: a label with an icon that folds out a list of choices.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fishing/WikiFilterEntry.h"
#include "platform/ui/Text.h"
#include "ui/tweens/RotateAnimation.h"
#include "ui/tweens/ScaleAnimation.h"

class WikiFilterDropdown : public engine::Component {
public:
    FilterType filterType = FilterType::Rarity;
    // Empty until Show or a click sets it; readers treat that like DataRarity::None.
    std::optional<DataRarity> filterValue;
    engine::Ref<ui::Text> dropdownNameText;
    engine::Ref<ui::Image> dropdownImage;
    engine::Ref<RotateAnimation> dropdownArrowRotateAnimation;
    engine::Ref<ui::Button> dropdownButton;
    engine::Ref<ScaleAnimation> dropdownContentScaleAnimation;
    std::vector<engine::Ref<WikiFilterEntry>> filterEntries;
    bool isShowingDropdownContent = false;
    // May be empty, which OnFilterClicked checks; it is skipped for a click on the current choice.
    std::function<void(FilterType, std::optional<DataRarity>)> onDropdownEntryClicked;

    // Back to no filter, closed without animation.
    void Show();
    void Render();
    void RenderDropdownContainer(bool skipAnimation);
    void OnDropDownClicked();
    void OnFilterClicked(FilterType type, std::optional<DataRarity> value);
    std::string GetCurrentValueString() const;
    std::string GetCurrentValueSprite() const;
    bool GetIsFilterSelected(std::optional<DataRarity> value) const;
    void InitializeEntries();

protected:
    void OnCreate() override;
};
