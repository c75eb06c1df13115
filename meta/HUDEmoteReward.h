#pragma once
// The rewards popup's panel for a won emote.
#include <memory>
#include <string>

#include "core/data/DataEmoteDance.h"
#include "meta/HUDItemReward.h"
#include "online/records/ApiShopItem.h"

class HUDEmoteReward : public HUDItemReward {
public:
    // Puts the emote into the last of the stored emote slots; false without stored slots.
    bool TryEquipReward() override;

    std::shared_ptr<const DataEmoteDance> dataEmote;

protected:
    bool LookUp(const ApiShopItem& item) override;
    std::string DisplayName() const override;
    bool Holds(ItemPreviewBase& preview) const override;
    void FillPreview(ItemPreviewBase& preview) override;
};
