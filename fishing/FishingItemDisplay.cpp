/*
 * Turns item data into sprites, texts and colours and writes them to UI parts, keeping no state of
 * its own. Services are looked up on each call: without an asset manager there is no sprite,
 * without game data the colour is white, and without the popup service a toast is dropped. The
 * setters skip null parts, so callers can pass on the result of a failed lookup unchecked.
 */
#include "fishing/FishingItemDisplay.h"

#include <cmath>
#include <cstdio>

#include "core/CompositeFormat.h"
#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "core/serialization/JsonEnum.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PopupMessageService.h"

namespace fishingdisplay {

std::shared_ptr<render::Sprite> ItemSprite(const DataFishingItem& item) {
    auto* assets = AssetManager::Instance();
    if (!assets) return nullptr;
    return assets->GetAsset<render::Sprite>(
        StringFormat("Textures/Fishing/{0}/{1}", std::string(EnumName(item.type)), item.internalName));
}

void ShowItemPicture(ui::Image* image, const DataFishingItem& item) {
    if (!image) return;
    // The tint is reset only together with a new sprite, so a failed lookup changes neither.
    if (auto sprite = ItemSprite(item)) {
        image->sprite = std::move(sprite);
        image->color = engine::Color::White();
    }
}

std::string ItemName(const DataFishingItem& item) { return TranslateDataName(item.name); }

std::string ItemNameWithLimit(const DataFishingItem& item, const char* limitFormat) {
    return item.type == DataFishingType::Backpack ? StringFormat(limitFormat, ItemName(item), item.backpackFishLimit)
                                                  : ItemName(item);
}

engine::Color RarityColor(DataRarity rarity) {
    auto* data = DataService::Instance();
    return data ? data->GetColorByRarity(EnumName(rarity)) : engine::Color::White();
}

std::string OneDecimal(float value) {
    // The largest float has 39 digits before the point; with sign, point, one decimal and the
    // terminator that is 43 characters, so 48 is enough.
    char number[48];
    std::snprintf(number, sizeof number, "%.1f", std::isfinite(value) ? double(value) : 0.0);
    // The C library prints the decimal mark of the current locale, so a comma is turned into a
    // point and 2.5 never reads "2,5".
    for (char* c = number; *c; ++c)
        if (*c == ',') *c = '.';
    return number;
}

std::string WeightLine(const std::string& label, float weight) { return label + ": " + OneDecimal(weight) + " lb"; }

void ShadowFont(ui::Text* text) {
    if (text)
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*text, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorShadow);
}

void SetText(ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

// Two fish equal in all three values give false both ways, as std::stable_sort requires of its
// comparison. With equal rarity and id, a weight of 3.2 comes before 1.1.
bool FishComesFirst(DataRarity rarityA, uint8_t idA, float weightA, DataRarity rarityB, uint8_t idB, float weightB) {
    if (rarityA != rarityB) return rarityA > rarityB;
    if (idA != idB) return idA < idB;
    return weightA > weightB;
}

GamePlayer* LocalPlayer() {
    auto* runner = GameRunner::Current();
    // Gives null when no game is running, so callers check before use.
    return runner ? runner->LocalPlayer() : nullptr;
}

void Toast(const std::string& text) {
    if (auto* messages = PopupMessageService::Instance()) messages->ShowMessage(text);
}

}  // namespace fishingdisplay
