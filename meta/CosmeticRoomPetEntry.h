#pragma once
// An entry of the pet tab: the pet's icon, outlined while it is the chosen pet.
#include <functional>
#include <memory>

#include "core/data/DataPet.h"
#include "meta/CosmeticRoomIconEntry.h"

class CosmeticRoomPetEntry : public CosmeticRoomIconEntry {
public:
    static constexpr const char* ICONS_PATH = "Textures/Cosmetic/Pets/";
    using Ptr = std::shared_ptr<const DataPet>;

    void Render() override;
    void OnTriggerSelected() override {
        if (onSelected) onSelected(dataPet);
    }

    const Ptr& GetDataPet() const { return dataPet; }
    void SetDataPet(Ptr p) { dataPet = std::move(p); }
    void SetOnSelected(std::function<void(const Ptr&)> cb) { onSelected = std::move(cb); }

    Ptr dataPet;
    std::function<void(const Ptr&)> onSelected;
};
