#include "hud/EmoteMenuEntry.h"

#include "core/CompositeFormat.h"
#include "core/assets/AssetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"

void EmoteMenuEntry::SetEmoteDance(std::shared_ptr<const DataEmoteDance> emote) {
    emoteDance = std::move(emote);
    SetInteractuable(emoteDance != nullptr);
    MarkDirty(RadialMenuEntryFlags::Data);
}

void EmoteMenuEntry::OnUpdateData() {
    const bool hasEmote = emoteDance != nullptr;
    SetInteractuable(hasEmote);
    ui::Image* i = icon.Get();
    if (!i) return;
    std::shared_ptr<render::Sprite> picture;
    if (hasEmote)
        if (AssetManager* assets = AssetManager::Instance())
            picture = assets->GetAsset<render::Sprite>(StringFormat(EMOTES_PATH, emoteDance->internalName));
    i->sprite = picture ? picture : defaulIcon;
    // An empty slot without a default icon shows no blank square.
    i->GetGameObject().SetActive(hasEmote || defaulIcon != nullptr);
}
