/*
 * Turns a button click into an onFilterClicked call that carries the entry's rarity. Initialize
 * has to run before clicks or Render have an effect, and a changed selection shows only once
 * Render follows SetIsSelected.
 */
#include "fishing/WikiFilterEntry.h"

#include "fishing/FishingItemDisplay.h"

void WikiFilterEntry::Initialize() {
    itemBackgroundImage = fishingdisplay::Part<ui::Image>(GetTransform(), "ItemBackground");
    filterEntryButton = GetGameObject().GetComponent<ui::Button>();
    if (auto* b = filterEntryButton.Get()) {
        engine::Ref<WikiFilterEntry> self(this);
        b->onClick.AddListener([self] {
            if (auto* e = self.Get()) e->OnFilterEntryClicked();
        });
    }
}

std::optional<DataRarity> WikiFilterEntry::GetFilterValue() const {
    if (filterType == FilterType::Rarity) return rarityFilter;
    return std::nullopt;
}

void WikiFilterEntry::Render() {
    if (auto* image = itemBackgroundImage.Get()) image->color = isSelected ? selectedColor : engine::Color::White();
}

void WikiFilterEntry::OnFilterEntryClicked() {
    // Entries of another filter type stay silent even with a callback set.
    if (filterType == FilterType::Rarity && onFilterClicked) onFilterClicked(FilterType::Rarity, rarityFilter);
}
