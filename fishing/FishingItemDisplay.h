#pragma once
// What the fishing screens share when they draw an item: its picture, rarity colour, weight text,
// the shadowed font, parts found by name, the local player and toasts.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/DataFishingItem.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class GamePlayer;
namespace render {
class Sprite;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

namespace fishingdisplay {

// "Textures/Fishing/{type}/{internalName}"; none when the asset is missing.
std::shared_ptr<render::Sprite> ItemSprite(const DataFishingItem& item);
// The item's picture on the image, drawn as it is (untinted); a missing picture leaves the image.
void ShowItemPicture(ui::Image* image, const DataFishingItem& item);
// The item's name as the player reads it: the data's `name` is a localization key.
std::string ItemName(const DataFishingItem& item);
// The name; for a backpack, limitFormat with the name and the backpack's fish limit.
std::string ItemNameWithLimit(const DataFishingItem& item, const char* limitFormat);
// The game data's colour of the rarity's name; white without data.
engine::Color RarityColor(DataRarity rarity);
// "0.0" in the invariant culture; a non-finite value reads 0.0.
std::string OneDecimal(float value);
// "{label}: {weight to one decimal} lb".
std::string WeightLine(const std::string& label, float weight);
// The default UI font with the principal shadow material.
void ShadowFont(ui::Text* text);
void SetText(ui::Text* text, const std::string& value);
void SetActive(const engine::Ref<engine::GameObject>& object, bool on);
// The order of fish on the inventory and sell screens: rarest first, then by item id, then the
// heaviest first.
bool FishComesFirst(DataRarity rarityA, uint8_t idA, float weightA, DataRarity rarityB, uint8_t idB, float weightB);
// The local player of the running match, or none.
GamePlayer* LocalPlayer();
void Toast(const std::string& text);

template <class T>
engine::Ref<T> Part(engine::Transform& root, const char* name) {
    engine::Transform* t = root.FindBreadthFirst(name);
    return engine::Ref<T>(t ? t->GetGameObject().GetComponent<T>() : nullptr);
}
inline engine::Ref<engine::GameObject> NamedObject(engine::Transform& root, const char* name) {
    engine::Transform* t = root.FindBreadthFirst(name);
    return engine::Ref<engine::GameObject>(t ? &t->GetGameObject() : nullptr);
}

}  // namespace fishingdisplay
