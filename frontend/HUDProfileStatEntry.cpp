/*
 * Shows one named statistic with its value and icon. SetStat and Show only mark the entry dirty,
 * and the next OnUpdate renders it once and clears the mark. The stat name is both the translation
 * key and the part filled into the icon path.
 */
#include "frontend/HUDProfileStatEntry.h"

#include "core/CompositeFormat.h"
#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/localization/LocalizationService.h"
#include "platform/render/Sprite.h"

void HUDProfileStatEntry::OnInit() {
    UIComponent::OnInit();
    auto find = [this](const char* name) { return TransformExtensions::FindRecursive(&GetTransform(), name); };
    if (auto* t = find("StatName")) statNameText = t->GetGameObject().GetComponent<ui::Text>();
    if (auto* t = find("StatValue")) statValueText = t->GetGameObject().GetComponent<ui::Text>();
    if (auto* t = find("StatImage")) statIcon = t->GetGameObject().GetComponent<ui::Image>();
    // Remembers the initial picture before Render can replace it.
    if (ui::Image* icon = statIcon.Get()) defaulSprite = icon->sprite;
}

void HUDProfileStatEntry::SetStat(const std::string& name, int32_t value) {
    statName = name;
    statValue = value;
    isDirty = true;
}

void HUDProfileStatEntry::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    // Marks the entry even when the stat is unchanged, so its name is translated again after each
    // Show.
    isDirty = true;
}

void HUDProfileStatEntry::OnUpdate() {
    if (!isDirty) return;
    Render();
    isDirty = false;
}

void HUDProfileStatEntry::Render() {
    if (ui::Text* n = statNameText.Get()) n->SetText(TranslateOrKey(statName));
    if (ui::Text* v = statValueText.Get()) v->SetText(std::to_string(statValue));
    if (ui::Image* icon = statIcon.Get()) {
        AssetManager* assets = AssetManager::Instance();
        auto sprite = assets ? assets->GetAsset<render::Sprite>(StringFormat(kIconPath, statName)) : nullptr;
        // Falling back to the initial picture keeps a reused entry from showing the previous
        // stat's icon.
        icon->sprite = sprite ? sprite : defaulSprite;
    }
}
