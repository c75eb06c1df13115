#include "hud/EmoteMenuEntry.h"

#include "platform/engine/GameObject.h"

void EmoteMenuEntry::SetEmoteDance(std::shared_ptr<const DataEmoteDance> emote) {
    emoteDance = std::move(emote);
    SetInteractuable(emoteDance != nullptr);
    MarkDirty(RadialMenuEntryFlags::Data);
}

void EmoteMenuEntry::OnUpdateData() {
    const bool hasEmote = emoteDance != nullptr;
    SetInteractuable(hasEmote);
    if (ui::Image* i = icon.Get()) i->GetGameObject().SetActive(hasEmote);
}
