/*
 * One flat record holds the fields of all kinds of fishing item, and type tells which kind it is.
 * Nothing here ties a field to a type, so code that reads a fish field such as bodyType has to
 * look at type first.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/DataCore.h"
#include "core/data/DataCosmeticVariation.h"
#include "core/data/DataFishingType.h"
#include "core/data/DataRarity.h"

// A fish, rod, backpack or bait.
struct DataFishingItem : DataCore<DataFishingItem> {
    // A byte, so ids run from 0 to 255; a lookup with a wider value such as 300 matches no item.
    uint8_t id = 0;
    std::string sku;
    std::string internalName;
    std::string name;
    // Fish is the zero value and the default, so a record whose type is not set counts as a fish.
    DataFishingType type = DataFishingType::Fish;
    DataRarity rarity = DataRarity::None;
    bool canBuy = false;
    bool canSell = false;
    bool canEquip = false;
    int32_t buyCredits = 0;
    int32_t buyRequiredLevel = 0;
    int32_t buyTimerDuration = 0;
    int32_t sellCredits = 0;
    int32_t minWeight = 0;  // pounds
    int32_t maxWeight = 0;
    int32_t experienceGain = 0;
    std::string bodyType;  // fish body template name
    float pullForceMultiplier = 0.0f;
    // Held by value, so it exists even if nothing was read into it, while the list of spots below
    // can be empty.
    DataCosmeticVariation skinVariation;
    std::vector<DataCosmeticVariation> skinSpotsVariation;
    int32_t backpackFishLimit = 0;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("internalName", s.internalName);
        v("name", s.name);
        v("type", s.type);
        v("rarity", s.rarity);
        v("canBuy", s.canBuy);
        v("canSell", s.canSell);
        v("canEquip", s.canEquip);
        v("buyCredits", s.buyCredits);
        v("buyRequiredLevel", s.buyRequiredLevel);
        v("buyTimerDuration", s.buyTimerDuration);
        v("sellCredits", s.sellCredits);
        v("minWeight", s.minWeight);
        v("maxWeight", s.maxWeight);
        v("experienceGain", s.experienceGain);
        v("bodyType", s.bodyType);
        v("pullForceMultiplier", s.pullForceMultiplier);
        v("skinVariation", s.skinVariation);
        v("skinSpotsVariation", s.skinSpotsVariation);
        v("backpackFishLimit", s.backpackFishLimit);
    }
};
