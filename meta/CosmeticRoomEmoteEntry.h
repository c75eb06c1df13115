#pragma once
// An entry of the emote tab: the dance's icon, greyed and drawn through a black-and-white
// material while locked, outlined while it holds an emote slot.
#include <functional>
#include <memory>

#include "core/data/DataEmoteDance.h"
#include "meta/CosmeticRoomIconEntry.h"

class CosmeticRoomEmoteEntry : public CosmeticRoomIconEntry {
public:
    static constexpr const char* EMOTES_PATH = "Textures/Cosmetic/Emotes/";

    void OnInit() override;
    void Render() override;
    void OnTriggerSelected() override {
        if (onSelected) onSelected(this);
    }

    const std::shared_ptr<const DataEmoteDance>& GetDataEmote() const { return dataEmote; }
    void SetDataEmote(std::shared_ptr<const DataEmoteDance> d) { dataEmote = std::move(d); }
    void SetOnSelected(std::function<void(CosmeticRoomEmoteEntry*)> cb) { onSelected = std::move(cb); }

    std::shared_ptr<render::Material> blackWhiteMaterialReference;
    std::shared_ptr<render::Material> blackWhiteMaterialClone;
    std::shared_ptr<const DataEmoteDance> dataEmote;
    std::function<void(CosmeticRoomEmoteEntry*)> onSelected;
};
