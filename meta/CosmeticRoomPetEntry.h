#pragma once
// An entry of the pet tab: the pet's icon, outlined while it is the chosen pet.
#include <functional>
#include <memory>

#include "core/data/DataPet.h"
#include "meta/CosmeticRoomEntryBase.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

class CosmeticRoomPetEntry : public CosmeticRoomEntryBase {
public:
    static constexpr const char* ICONS_PATH = "Textures/Cosmetic/Pets/";
    using Ptr = std::shared_ptr<const DataPet>;

    void OnInit() override;
    void Render() override;
    void OnHighlight() override;
    void OnUnHighlight() override;
    void SetEmptyEntry() override;
    void OnTriggerSelected() override {
        if (onSelected) onSelected(dataPet);
    }

    const Ptr& GetDataPet() const { return dataPet; }
    void SetDataPet(Ptr p) { dataPet = std::move(p); }
    void SetOnSelected(std::function<void(const Ptr&)> cb) { onSelected = std::move(cb); }

    std::shared_ptr<render::Material> outlineMaterialReference;
    engine::Color outlineColor{1, 1, 1, 1};
    engine::Ref<ui::Image> entryImage;
    std::shared_ptr<render::Sprite> defaulImage;
    std::shared_ptr<render::Material> outlineMaterialClone;
    Ptr dataPet;
    std::function<void(const Ptr&)> onSelected;
};
