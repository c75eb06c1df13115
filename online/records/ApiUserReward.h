/*
 * Describes a reward by a type string plus item and pack references; both references are visited
 * whatever the type.
 */
#pragma once
// One granted or offered reward.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiUserReward {
    std::string type{};  // "coins", "gems", "pack", "item", "cosmetic", "fishingExperience"
    int32_t itemId = 0;
    std::string itemSku{};
    int32_t packId = 0;
    std::string packSku{};
    // Defaults to 1, so a reward left without a quantity counts once and not zero times.
    int32_t quantity = 1;
    std::string origin{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("type", s.type);
        v("itemId", s.itemId);
        v("itemSku", s.itemSku);
        v("packId", s.packId);
        v("packSku", s.packSku);
        v("quantity", s.quantity);
        v("origin", s.origin);
    }
};
