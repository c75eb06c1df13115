#pragma once
// The cards of catalogue items (cosmetics, emotes, pets): picture, name, rarity and countdown in
// the item layout, the picture drawn with its own copy of the outline material.
#include <memory>
#include <optional>
#include <string>

#include "meta/ShopSectionEntry.h"
#include "platform/render/Material.h"

class ShopSectionItemEntry : public ShopSectionEntry {
public:
    void OnInit() override;
    void Render() override;
    void RenderWithoutVisualOverrides() override;

    std::shared_ptr<render::Material> outlineMaterialClone;

protected:
    struct Look {
        std::string picture;
        std::string name;
    };
    // The picture and name of the record of sku; none without a record.
    virtual std::optional<Look> LookUp() = 0;
    virtual float BorderThickness() const { return -1; }
};
