#pragma once
// The rewards popup's panel for won coins or gems: "x{0}" with the amount.
#include <cstdint>
#include <string>

#include "meta/HUDReward.h"
#include "platform/ui/Text.h"

class HUDCurrencyReward : public HUDReward {
public:
    void OnInit() override;
    void SetQuantity(int32_t q) { quantity = q; }
    void Render() override;

    engine::Ref<ui::Text> itemQuantityText;
    int32_t quantity = 0;

protected:
    // The rarity whose reward sound plays.
    virtual const char* SoundRarity() const = 0;
};

class HUDGoldReward : public HUDCurrencyReward {
protected:
    const char* SoundRarity() const override { return "Common"; }
};

class HUDGemsReward : public HUDCurrencyReward {
protected:
    const char* SoundRarity() const override { return "Rare"; }
};
