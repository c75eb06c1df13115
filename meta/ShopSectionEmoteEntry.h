#pragma once
// The card of an emote dance: its picture takes the emote colour and a thicker outline.
#include <memory>

#include "core/data/DataEmoteDance.h"
#include "meta/ShopSectionItemEntry.h"
#include "platform/engine/Color.h"

class ShopSectionEmoteEntry : public ShopSectionItemEntry {
public:
    static constexpr const char* EMOTE_ICON_FORMAT = "Textures/Cosmetic/Emotes/{0}";

    void RenderWithoutVisualOverrides() override;

    std::shared_ptr<const DataEmoteDance> dataEmote;
    engine::Color defaultColor{107.0f / 255, 73.0f / 255, 49.0f / 255, 1};

protected:
    std::optional<Look> LookUp() override;
    float BorderThickness() const override { return 3; }
};
