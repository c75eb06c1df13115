/*
 * Picks the default item of a cosmetic slot with a single switch; gender plays a part for hair
 * alone.
 */
#include "core/data/DefaultCosmetics.h"

namespace DefaultCosmetics {

int32_t ForSlot(DataCosmeticType type, DataCosmeticGender gender) {
    switch (type) {
        case DataCosmeticType::Skin:
            return kSkin;
        case DataCosmeticType::Hat:
            return kHat;
        case DataCosmeticType::Hair:
            // Any gender other than Female takes the male hair: Female gives 100, the rest 461.
            return gender == DataCosmeticGender::Female ? kFemaleHair : kMaleHair;
        case DataCosmeticType::Torso:
            return kTorso;
        case DataCosmeticType::Pants:
            return kPants;
        case DataCosmeticType::Shoes:
            return kShoes;
        case DataCosmeticType::Backpack:
            return kBack;
        case DataCosmeticType::Face:
            return kFace;
        case DataCosmeticType::Mouth:
            return kMouth;
        // -1 equals none of the default ids, so a caller can tell it apart.
        default:
            return -1;
    }
}

}  // namespace DefaultCosmetics
