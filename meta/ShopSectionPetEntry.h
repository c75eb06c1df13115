/*
 * Makes an item card for pets by overriding only the record lookup.
 */
#pragma once
// The card of a pet.
#include <memory>

#include "core/data/DataPet.h"
#include "meta/ShopSectionItemEntry.h"

class ShopSectionPetEntry : public ShopSectionItemEntry {
public:
    // {0} becomes the pet's internalName.
    static constexpr const char* PETS_ICON_FORMAT = "Textures/Cosmetic/Pets/{0}";

    std::shared_ptr<const DataPet> dataPet;

protected:
    std::optional<Look> LookUp() override;
};
