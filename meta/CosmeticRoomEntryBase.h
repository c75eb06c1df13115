#pragma once
// A slot of a cosmetics-room page: a button, a highlight frame, lock marks and a rarity tag. The
// page fillers mark dirty flags; the entry serves them once a frame in a fixed order.
#include <string>
#include <vector>

#include "meta/CosmeticRoomEntryFlags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

class CosmeticRoomEntryBase : public UIComponentOf<CosmeticRoomEntryFlags> {
public:
    void OnInit() override;

    virtual void Render() {}
    virtual void OnHighlight();
    virtual void OnUnHighlight();
    virtual void OnHover() { isHovered = true; }
    virtual void OnUnHover() { isHovered = false; }
    virtual void OnTriggerSelected() {}
    virtual void SetEmptyEntry();
    virtual void SetDisableEntry();
    // Colours the rarity tag by the catalogue item of the sku; hides it when there is none.
    void SetRarity(const std::string& itemSku);

    engine::Ref<ui::Button> button;
    engine::Ref<engine::GameObject> highlight;
    std::vector<engine::Ref<engine::GameObject>> lockObjects;
    engine::Ref<ui::Image> entryRarityImage;
    bool isHighlighted = false;
    bool isHovered = false;

protected:
    void OnUpdate() override;
    void SetLocks(bool on);
};
