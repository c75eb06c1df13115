/*
 * Keeps one chosen rarity and mirrors it in a label, an icon and the highlight of the list
 * entries. OnCreate wires the parts and gives the entries a callback; a click on an entry comes
 * back to OnFilterClicked, which stores the value, tells the owner through onDropdownEntryClicked,
 * folds the list and redraws. Folding follows isShowingDropdownContent, so callers set that flag
 * before they call RenderDropdownContainer.
 */
#include "fishing/WikiFilterDropdown.h"

#include "core/CompositeFormat.h"
#include "core/StringExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "fishing/FishingItemDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"

void WikiFilterDropdown::OnCreate() {
    dropdownButton = GetGameObject().GetComponent<ui::Button>();
    if (auto* b = dropdownButton.Get()) {
        // The listener holds a Ref instead of a bare this and checks it on each click, so a click
        // does nothing once Get() returns null.
        engine::Ref<WikiFilterDropdown> self(this);
        b->onClick.AddListener([self] {
            if (auto* d = self.Get()) d->OnDropDownClicked();
        });
    }
    engine::Transform& t = GetTransform();
    dropdownNameText = fishingdisplay::Part<ui::Text>(t, "DropdownLabel");
    dropdownImage = fishingdisplay::Part<ui::Image>(t, "DropdownImage");
    dropdownArrowRotateAnimation = fishingdisplay::Part<RotateAnimation>(t, "DropdownArrow");
    dropdownContentScaleAnimation = fishingdisplay::Part<ScaleAnimation>(t, "DropdownContent");
    // Entries have to be collected before the first Render, which sets their highlight.
    InitializeEntries();
    Render();
}

void WikiFilterDropdown::InitializeEntries() {
    filterEntries.clear();
    engine::Transform* content = GetTransform().FindBreadthFirst("Content");
    if (!content) return;
    const std::vector<WikiFilterEntry*> found =
        content->GetGameObject().GetComponentsInChildren<WikiFilterEntry>(false);
    engine::Ref<WikiFilterDropdown> self(this);
    for (WikiFilterEntry* entry : found) {
        // Initialize adds a click listener on each call, so an entry should pass through here
        // once; onFilterClicked is assigned and simply replaced.
        entry->Initialize();
        entry->onFilterClicked = [self](FilterType type, std::optional<DataRarity> value) {
            if (auto* d = self.Get()) d->OnFilterClicked(type, value);
        };
        filterEntries.emplace_back(entry);
    }
}

// The owner gets no onDropdownEntryClicked call for this reset.
void WikiFilterDropdown::Show() {
    if (filterType == FilterType::Rarity) filterValue = DataRarity::None;
    isShowingDropdownContent = false;
    RenderDropdownContainer(true);
    Render();
}

bool WikiFilterDropdown::GetIsFilterSelected(std::optional<DataRarity> value) const {
    // An unset filter counts as DataRarity::None, so the None entry is highlighted in both cases.
    if (!filterValue) return value == DataRarity::None;
    return value == filterValue;
}

std::string WikiFilterDropdown::GetCurrentValueString() const {
    if (!filterValue || *filterValue == DataRarity::None) return "all";
    return std::string(EnumName(*filterValue));
}

std::string WikiFilterDropdown::GetCurrentValueSprite() const {
    if (filterType != FilterType::Rarity) return "";
    if (!filterValue || *filterValue == DataRarity::None) return "None";
    return StringFormat("fish_{0}", std::string(EnumName(*filterValue)));
}

void WikiFilterDropdown::Render() {
    if (auto* label = dropdownNameText.Get())
        label->SetText(StringExtensions::ToCapitalizeFirstLetter(TranslateOrKey(GetCurrentValueString())));
    // Without an asset manager or a matching sprite the icon keeps its previous picture.
    if (auto* image = dropdownImage.Get())
        if (auto* assets = AssetManager::Instance())
            if (auto sprite = assets->GetAsset<render::Sprite>(
                    StringFormat("Textures/GeneralIcons/{0}", GetCurrentValueSprite())))
                image->sprite = sprite;
    for (auto& ref : filterEntries)
        if (auto* entry = ref.Get()) {
            entry->SetIsSelected(GetIsFilterSelected(entry->GetFilterValue()));
            entry->Render();
        }
}

void WikiFilterDropdown::RenderDropdownContainer(bool skipAnimation) {
    const bool open = isShowingDropdownContent;
    // Folding works on the y scale alone: opening runs from 0 to 1, closing from 1 to 0. The flag
    // already holds the new state here.
    if (auto* scale = dropdownContentScaleAnimation.Get()) {
        scale->loop = false;
        scale->SetFrom(open ? engine::Vector3{1, 0, 1} : engine::Vector3{1, 1, 1});
        scale->SetTo(open ? engine::Vector3{1, 1, 1} : engine::Vector3{1, 0, 1});
        scale->StartTween(skipAnimation);
    }
    if (auto* arrow = dropdownArrowRotateAnimation.Get()) {
        arrow->loop = false;
        arrow->SetFrom(open ? engine::Vector3{0, 0, 0} : engine::Vector3{0, 0, 180});
        arrow->SetTo(open ? engine::Vector3{0, 0, 180} : engine::Vector3{0, 0, 0});
        arrow->StartTween(skipAnimation);
    }
}

void WikiFilterDropdown::OnDropDownClicked() {
    isShowingDropdownContent = !isShowingDropdownContent;
    RenderDropdownContainer(false);
}

void WikiFilterDropdown::OnFilterClicked(FilterType type, std::optional<DataRarity> value) {
    // A click on the current choice ends here, so the list stays open and the owner is not told.
    if (type != filterType || GetIsFilterSelected(value)) return;
    // Stored before the callback, so an owner that reads filterValue there sees the new choice.
    filterValue = value;
    if (onDropdownEntryClicked) onDropdownEntryClicked(type, value);
    isShowingDropdownContent = false;
    RenderDropdownContainer(false);
    Render();
}
