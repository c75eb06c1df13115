#pragma once
// The pet and emote entries' common part: an icon with a fallback sprite, outlined while the
// entry is highlighted and hidden in an empty slot.
#include <memory>

#include "meta/CosmeticRoomEntryBase.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

class CosmeticRoomIconEntry : public CosmeticRoomEntryBase {
public:
    void OnInit() override;
    void OnHighlight() override;
    void OnUnHighlight() override;
    void SetEmptyEntry() override;

    std::shared_ptr<render::Material> outlineMaterialReference;
    engine::Color outlineColor{1, 1, 1, 1};
    engine::Ref<ui::Image> entryImage;
    std::shared_ptr<render::Sprite> defaulImage;
    std::shared_ptr<render::Material> outlineMaterialClone;

protected:
    // Shows the icon at path (the fallback when missing), named by the stand-in label.
    void ShowIcon(const std::string& path, const std::string& name);
};
