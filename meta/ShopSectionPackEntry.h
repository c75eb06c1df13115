#pragma once
// The card of a pack: its picture and name from the game data.
#include <memory>

#include "core/data/DataPack.h"
#include "meta/ShopSectionEntry.h"

class ShopSectionPackEntry : public ShopSectionEntry {
public:
    static constexpr const char* PACK_ICON_FORMAT = "Textures/Shop/Packs/{0}";

    void OnInit() override;
    void SetIsFree(bool v) { isFree = v; }
    void Render() override;
    void RenderWithoutVisualOverrides() override;

    std::shared_ptr<const DataPack> dataPack;
    bool isFree = false;
};
