#pragma once
// Shows a pet: a display pet holder on the stage, its following switched off, facing the viewer.
#include "characters/ItemPreviewBase.h"
#include "characters/LocalPlayerPet.h"
#include "core/data/DataPet.h"

class PetPreview : public ItemPreviewBase {
public:
    std::shared_ptr<const DataPet> pet;
    engine::Ref<LocalPlayerPet> fakePlayerPet;

    void SetPetData(std::shared_ptr<const DataPet> data, const std::string& rarity);

protected:
    void CreateItem() override;
    void RenderItemPreview() override;
    render::Bounds GetItemBounds() const override;
};
