#pragma once
// Shows one cosmetic piece on its own: its model (hair, mouth and eyebrows on a dummy head), or
// the dummy head alone in the colours of a skin.
#include <memory>
#include <string>
#include <vector>

#include "characters/ItemPreviewBase.h"
#include "core/data/DataCosmetic.h"
#include "platform/render/Material.h"
#include "ui/tweens/UITiltObject.h"

namespace render {
class Renderer;
}

class CosmeticPreview : public ItemPreviewBase {
public:
    static constexpr const char* kDummyHead = "Prefabs/UI/Previews/Dummies/DummyHead";

    std::shared_ptr<const DataCosmetic> cosmetic;
    render::MaterialPropertyBlock materialPropertyBlock;
    engine::Ref<render::Renderer> previewRenderer;

    void SetCosmeticData(std::shared_ptr<const DataCosmetic> data, const std::string& rarity);
    void SetCullingMode();
    void SetVariationColor(const std::vector<DataCosmeticVariation>& variation, render::Renderer* renderer);
    void SetVariationMatPropertyBlock(int layer, const std::vector<float>* values, engine::Vector3 rgbDeviation);

protected:
    void CreateItem() override;
    void RenderItemPreview() override;
    engine::Vector3 GetInitialRotation() const override;

private:
    engine::GameObject* CreateCosmeticType();
};

// The cosmetic preview of the cosmetics room's grid entries: it also tilts its item toward the
// pointer.
class ThumbnailPreview : public CosmeticPreview {
public:
    engine::Ref<UITiltObject> mObjectTilter;

    void OnInit() override;
    void UpdateObjectView(engine::Vector3 newObjectViewPosition);

protected:
    engine::Vector3 GetInitialRotation() const override;
};
