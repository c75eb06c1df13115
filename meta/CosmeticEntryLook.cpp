/*
 * Prepares an entry's outline material, finds icon sprites by path and labels icons that lack art,
 * with a substitute wherever an asset is absent.
 */
#include "meta/CosmeticEntryLook.h"

#include "core/localization/LocalizationService.h"
#include "core/assets/AssetManager.h"
#include "ui/Layout.h"
#include "tasks/pieces/UIOutline.h"

namespace cosmeticentry {

std::shared_ptr<render::Material> OutlineCopy(const std::shared_ptr<render::Material>& reference, engine::Color color) {
    // The changes below go to an instance, so the shared reference keeps its own colour and
    // keywords.
    auto copy = reference ? reference->Instance() : UIOutline::NewMaterial();
    copy->SetColor("_BorderColor", color);
    copy->SetFloat("_HighlightValue", 0);
    copy->DisableKeyword("_USEBREATHINGLIGHT_ON");
    copy->EnableKeyword("_USEBREATHINGLIGHT_OFF");
    return copy;
}

std::shared_ptr<render::Sprite> Icon(const std::string& path, const std::shared_ptr<render::Sprite>& fallback) {
    std::shared_ptr<render::Sprite> sprite;
    // A missing asset manager counts as a missing sprite and leads to the fallback.
    if (AssetManager* assets = AssetManager::Instance()) sprite = assets->GetAsset<render::Sprite>(path);
    return sprite ? sprite : fallback;
}

void StandInLabel(ui::Image& icon, const std::string& name) {
    if (ui::Text* label = layout::FindText(icon.GetTransform(), "IconLabel"))
        label->SetText(icon.sprite ? "" : TranslateDataName(name));
}

}  // namespace cosmeticentry
