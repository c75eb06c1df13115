#pragma once
// The information panel of the cosmetics room: the name, rarity and a live preview of an item
// the player does not own, opened beside its entry; a click outside the item area closes it.
#include <memory>
#include <string>

#include "characters/ItemPreviewBase.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataEmoteDance.h"
#include "core/data/DataPet.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class CosmeticRoomEntryInfo : public UIComponent {
public:
    void OnInit() override;
    void SetData(const std::shared_ptr<const DataCosmetic>& item);
    void SetData(const std::shared_ptr<const DataPet>& item);
    void SetData(const std::shared_ptr<const DataEmoteDance>& item);
    void SetPosition(float position, float direction);
    void SetPreview(const std::string& type);
    void SetRarity(const std::string& rarity);
    const std::string& GetCurrentItemSku() const { return entryDataSku; }
    void SetClickArea(ui::RectTransform* area) { clickArea = area; }
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    // Developer action: reloads the game data and shows the cosmetic with that id.
    void TestCosmetic(int32_t id);

    engine::Ref<ui::Text> entryName;
    engine::Ref<ui::Image> entryRarityImage;
    engine::Ref<engine::Transform> previewContiner;
    engine::Ref<ItemPreviewBase> currentPreview;
    engine::Ref<ui::RectTransform> clickArea;
    std::string entryDataSku;

protected:
    void OnUpdate() override;

private:
    void SetHeader(const std::string& name, const std::string& sku);
    void ReleasePreview();
};
