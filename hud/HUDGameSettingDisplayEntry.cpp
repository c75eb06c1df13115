/*
 * Fills one row's title and value labels with translated text, finding the labels by child name
 * the first time a value is set.
 */
#include "hud/HUDGameSettingDisplayEntry.h"

#include "core/TransformExtensions.h"
#include "core/localization/LocalizationService.h"

void HUDGameSettingDisplayEntry::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "Title"))
        gameSettingTitleText = t->GetGameObject().GetComponent<ui::Text>();
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "Value"))
        gameSettingValueText = t->GetGameObject().GetComponent<ui::Text>();
}

void HUDGameSettingDisplayEntry::SetValue(const std::string& title, const std::string& value) {
    // Makes SetValue usable without a separate Initialize call; the isInitialized flag turns later
    // calls into a no-op.
    Initialize();
    if (ui::Text* t = gameSettingTitleText.Get()) t->SetText(title.empty() ? std::string() : TranslateOrKey(title));
    if (ui::Text* t = gameSettingValueText.Get()) t->SetText(value.empty() ? std::string() : TranslateOrKey(value));
}
