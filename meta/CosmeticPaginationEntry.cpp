/*
 * Links a toggle to a zero-based page number. Toggle changes pass through OnSelected, which stores
 * the state and redraws, while a click goes separately to onSelected with the page. The owner sets
 * the page and selection first and then calls Render.
 */
#include "meta/CosmeticPaginationEntry.h"

#include <string>

#include "core/audio/AudioManager.h"
#include "ui/Layout.h"

void CosmeticPaginationEntry::OnCreate() {
    toggle = GetGameObject().GetComponent<ui::Toggle>();
    if (ui::Toggle* t = toggle.Get()) {
        if (auto* group = GetGameObject().GetComponentInParent<ui::ToggleGroup>()) t->SetGroup(group);
        engine::Ref<CosmeticPaginationEntry> self(this);
        t->onValueChanged.AddListener([self](bool on) {
            if (CosmeticPaginationEntry* e = self.Get()) e->OnSelected(on);
        });
    }
    pageNumberText = layout::FindText(GetTransform(), "PageNumberLabel");
}

void CosmeticPaginationEntry::Render() {
    // Set without notifying, because Render is itself reached from the toggle's change listener
    // through OnSelected and would otherwise set it off again.
    if (ui::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(isSelected);
    if (ui::Text* text = pageNumberText.Get()) {
        text->SetText(std::to_string(static_cast<int>(pageNumber) + 1));
        text->color = isSelected ? textSelectedColor : textUnselectedColor;
    }
}

void CosmeticPaginationEntry::OnSelected(bool value) {
    isSelected = value;
    Render();
}

void CosmeticPaginationEntry::OnPointerClick(ui::PointerEventData&) {
    if (onSelected) onSelected(pageNumber);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/UISFX_ChangeTab", AudioType::Effect, 0.25f);
}
