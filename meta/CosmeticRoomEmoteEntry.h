#pragma once
// An entry of the emote tab: the dance's icon, greyed and drawn through a black-and-white
// material while locked, outlined while it holds an emote slot.
#include <functional>
#include <memory>

#include "core/data/DataEmoteDance.h"
#include "meta/CosmeticRoomEntryBase.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

class CosmeticRoomEmoteEntry : public CosmeticRoomEntryBase {
public:
    static constexpr const char* EMOTES_PATH = "Textures/Cosmetic/Emotes/";

    void OnInit() override;
    void Render() override;
    void OnHighlight() override;
    void OnUnHighlight() override;
    void SetEmptyEntry() override;
    void OnTriggerSelected() override {
        if (onSelected) onSelected(this);
    }

    const std::shared_ptr<const DataEmoteDance>& GetDataEmote() const { return dataEmote; }
    void SetDataEmote(std::shared_ptr<const DataEmoteDance> d) { dataEmote = std::move(d); }
    void SetOnSelected(std::function<void(CosmeticRoomEmoteEntry*)> cb) { onSelected = std::move(cb); }

    std::shared_ptr<render::Material> blackWhiteMaterialReference;
    std::shared_ptr<render::Material> outlineMaterialReference;
    engine::Color outlineColor{1, 1, 1, 1};
    engine::Ref<ui::Image> entryImage;
    std::shared_ptr<render::Sprite> defaulImage;
    std::shared_ptr<render::Material> outlineMaterialClone;
    std::shared_ptr<render::Material> blackWhiteMaterialClone;
    std::shared_ptr<const DataEmoteDance> dataEmote;
    std::function<void(CosmeticRoomEmoteEntry*)> onSelected;
};
