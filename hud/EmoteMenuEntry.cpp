/*
 * Keeps one slot's emote and derives its look from it: storing an emote marks the data dirty, and
 * the data update then picks the picture or the default icon.
 */
#include "hud/EmoteMenuEntry.h"

#include "core/CompositeFormat.h"
#include "core/assets/AssetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"

void EmoteMenuEntry::SetData(std::shared_ptr<const DataEmoteDance> value) {
    emote = std::move(value);
    // EmotesMenu reads this state before it triggers an emote, so an empty slot plays nothing.
    SetInteractuable(emote != nullptr);
    MarkDirty(RadialMenuEntryFlags::Data);
}

void EmoteMenuEntry::OnUpdateData() {
    RadialMenuEntry::OnUpdateData();
    ui::Image* image = icon.Get();
    if (!image) return;
    std::shared_ptr<render::Sprite> picture;
    // An internalName of "Wave" loads "Textures/Cosmetic/Emotes/Wave".
    if (emote && Singleton<AssetManager>::HasInstance())
        if (AssetManager* assets = AssetManager::Instance())
            picture = assets->GetAsset<render::Sprite>(StringFormat(EMOTES_PATH, emote->internalName));
    image->sprite = picture ? picture : defaulIcon;
    // An empty slot without a default icon shows no blank square.
    image->GetGameObject().SetActive(emote != nullptr || defaulIcon != nullptr);
}
