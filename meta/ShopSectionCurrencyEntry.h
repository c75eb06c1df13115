#pragma once
// The cards of coin and gem amounts: the pack picture and the amount behind the currency icon,
// in the currency layout.
#include <memory>
#include <string>

#include "core/data/DataPack.h"
#include "meta/ShopSectionEntry.h"
#include "platform/engine/Color.h"

class ShopSectionCurrencyEntry : public ShopSectionEntry {
public:
    void OnInit() override;
    void SetRewardQuantity(int v) { quantity = v; }
    void Render() override;
    void RenderWithoutVisualOverrides() override;

    int quantity = -1;
    std::shared_ptr<const DataPack> dataPack;

protected:
    struct Style {
        const char* picture;  // with the pack's internal name
        const char* amount;   // with the quantity
        const char* priceBackground;
        const char* background;
        engine::Color texture;
    };
    virtual const Style& GetStyle() const = 0;
};
