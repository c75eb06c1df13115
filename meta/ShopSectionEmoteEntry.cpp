/*
 * Resolves the sku to an emote dance for the picture and name, and tints the picture in the look
 * without overrides.
 */
#include "meta/ShopSectionEmoteEntry.h"

#include "core/CompositeFormat.h"
#include "core/data/DataService.h"

std::optional<ShopSectionItemEntry::Look> ShopSectionEmoteEntry::LookUp() {
    DataService* data = DataService::Instance();
    dataEmote = data ? data->GetEmoteDanceBySku(sku) : nullptr;
    if (!dataEmote) return std::nullopt;
    return Look{StringFormat(EMOTE_ICON_FORMAT, dataEmote->internalName), dataEmote->name};
}

void ShopSectionEmoteEntry::RenderWithoutVisualOverrides() {
    ShopSectionItemEntry::RenderWithoutVisualOverrides();
    // Runs only without visual overrides, because the base Render picks one of the two looks.
    if (ui::Image* image = entryImage.Get()) image->color = defaultColor;
}
