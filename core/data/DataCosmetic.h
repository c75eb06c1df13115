/*
 * Describes wearable items as plain values, with one JsonFields list per struct that shows its
 * members to a visitor; Self is deduced, so the same list serves const and mutable records.
 * Extras, variations, offset and clip are nested by value and visited as members of the cosmetic.
 * Cosmetics form families through parentId, which the data service follows to find the variations
 * of an item.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/DataCore.h"
#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"
#include "core/data/DataCosmeticVariation.h"
#include "core/data/DataEngineTypes.h"
#include "core/data/DataRarity.h"

// A further item equipped together with a cosmetic.
struct DataCosmeticExtra {
    // Starts at -1, so an extra without an id is not mistaken for one that names item 0.
    int32_t id = -1;
    bool lockItem = false;
    DataCosmeticType type = DataCosmeticType::None;
    bool hideBaseSkinMesh = false;
    bool hideEquippedSkinMesh = false;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("lockItem", s.lockItem);
        v("type", s.type);
        v("hideBaseSkinMesh", s.hideBaseSkinMesh);
        v("hideEquippedSkinMesh", s.hideEquippedSkinMesh);
    }
};

struct DataCosmeticOffset {
    engine::Vector3 subItemOffset{};
    float subItemRotationX = 0.0f;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("subItemOffset", s.subItemOffset);
        v("subItemRotationX", s.subItemRotationX);
    }
};

struct DataCosmeticClip {
    float meshClipValue = 3.0f;
    bool useZoneClipping = false;
    bool blend = false;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("meshClipValue", s.meshClipValue);
        v("useZoneClipping", s.useZoneClipping);
        v("blend", s.blend);
    }
};

struct DataCosmetic : DataCore<DataCosmetic> {
    int32_t id = 0;
    std::string sku;
    std::string name;
    std::string internalName;  // "None" is the empty item of a slot
    DataCosmeticType type = DataCosmeticType::None;
    DataRarity rarity = DataRarity::None;
    DataCosmeticGender gender = DataCosmeticGender::Any;
    // Defaults to true here, while the member of the same name in DataCosmeticExtra defaults to
    // false.
    bool hideBaseSkinMesh = true;
    std::string customBoneTarget;
    std::vector<DataCosmeticExtra> extras;
    // The data service compares the first entry when it matches colours between items; an item
    // with an empty list is left out of that matching.
    std::vector<DataCosmeticVariation> variation;
    bool applyParentItemOffset = false;
    DataCosmeticOffset offset;
    DataCosmeticClip clip;
    // Negative for a root item; a variation holds the id of its root. With root 10, items 11 and
    // 12 both carry 10.
    int32_t parentId = -1;

    // False for the empty item; else the signed-in user's verdict, or true without a user.
    bool IsLocked() const;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("internalName", s.internalName);
        v("type", s.type);
        v("rarity", s.rarity);
        v("gender", s.gender);
        v("hideBaseSkinMesh", s.hideBaseSkinMesh);
        v("customBoneTarget", s.customBoneTarget);
        v("extras", s.extras);
        v("variation", s.variation);
        v("applyParentItemOffset", s.applyParentItemOffset);
        v("offset", s.offset);
        v("clip", s.clip);
        v("parentId", s.parentId);
    }
};
