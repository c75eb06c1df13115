/*
 * Builds the model of one cosmetic under the item parent and colours it through a property block.
 * Setting the data only marks the preview dirty; rendering clears the old items, lets the base
 * class do its part, then applies culling and colours. Those last steps work on the renderer that
 * model creation found, so they must follow it. The thumbnail variant changes the starting
 * rotation and passes view changes on to a tilter.
 */
#include "characters/CosmeticPreview.h"

#include "characters/ColorChangerFactory.h"
#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "core/serialization/JsonEnum.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

using T = DataCosmeticType;

// Null data is accepted: CreateItem then leaves the preview empty.
void CosmeticPreview::SetCosmeticData(std::shared_ptr<const DataCosmetic> data, const std::string& rarity) {
    cosmetic = std::move(data);
    itemRarity = rarity;
    MarkDirty(ItemPreviewFlags::Data);
}

engine::GameObject* CosmeticPreview::CreateCosmeticType() {
    auto* parent = itemParent.Get();
    engine::GameObject* model = nullptr;
    // A skin has no model of its own, so it is shown on the pooled dummy head.
    if (cosmetic->type == T::Skin) {
        if (auto* pools = PoolManager::Instance()) model = pools->GetObject(kDummyHead, parent);
    } else {
        std::string name = cosmetic->internalName;
        // A variant without a name of its own borrows its parent's model; a parentId of -1 means
        // there is no parent.
        if (name.empty() && cosmetic->parentId != -1)
            if (auto* data = DataService::Instance())
                if (auto p = data->GetCosmeticById(cosmetic->parentId)) name = p->internalName;
        const std::string path = StringFormat("Prefabs/Character/{0}/{1}", EnumName(cosmetic->type), name);
        auto* assets = AssetManager::Instance();
        auto prefab = assets ? assets->GetAsset<PrefabAsset>(path) : nullptr;
        // Reached both without an asset manager and without the prefab; the caller then creates no
        // item.
        if (!prefab) {
            Logger::Warning("Equippement object not found: {0}", path);
            return nullptr;
        }
        model = prefab->Instantiate(parent);
        if (model) {
            model->GetTransform().SetPosition({0, -2000, 0});
            model->GetTransform().SetRotation(engine::Quaternion::Identity());
        }
    }
    // Looked up before CreateItem adds a dummy head, so for hair, mouth and eyebrows the colours
    // go to the piece and not to the head.
    previewRenderer = model ? model->GetComponentInChildren<render::Renderer>() : nullptr;
    return model;
}

void CosmeticPreview::CreateItem() {
    // Cleared first, so that a failed build leaves no item and SetVariationColor does nothing.
    itemPreviewGO.Reset();
    if (!cosmetic) return;
    engine::GameObject* model = CreateCosmeticType();
    if (!model) return;
    itemPreviewGO = model;
    // These pieces need a face to be read against; the head is parented to the model and so moves
    // with it.
    if (cosmetic->type == T::Hair || cosmetic->type == T::Mouth || cosmetic->type == T::Eyebrows)
        if (auto* pools = PoolManager::Instance()) pools->GetObject(kDummyHead, &model->GetTransform());
    if (auto* time = TimeManager::Instance()) {
        // The preview may be gone when the deferred call runs, so the lambda holds a Ref and tests
        // it, and takes whichever renderer is current by then.
        engine::Ref<CosmeticPreview> self(this);
        time->Defer([self] {
            auto* r = self ? self->previewRenderer.Get() : nullptr;
            if (!r) return;
            // Reading the block back first keeps the colours written in the meantime.
            r->GetPropertyBlock(self->materialPropertyBlock);
            self->materialPropertyBlock.SetFloat("_Extrusion", 0);
            r->SetPropertyBlock(self->materialPropertyBlock);
        });
    }
}

void CosmeticPreview::RenderItemPreview() {
    CleanCurrentItems();
    ItemPreviewBase::RenderItemPreview();
    SetCullingMode();
    // Without variations the model keeps the colours it was created with.
    if (cosmetic && !cosmetic->variation.empty()) SetVariationColor(cosmetic->variation, previewRenderer.Get());
}

void CosmeticPreview::SetCullingMode() {
    if (auto* r = previewRenderer.Get()) r->GetMaterial().SetFloat("_CullingMode", 0);
}

void CosmeticPreview::SetVariationColor(const std::vector<DataCosmeticVariation>& variation,
                                        render::Renderer* renderer) {
    if (!itemPreviewGO || !renderer) return;
    renderer->GetPropertyBlock(materialPropertyBlock);
    for (int layer = 1; layer <= 3; ++layer) {
        const size_t i = static_cast<size_t>(layer - 1);
        // Layers count from 1 and entries from 0, so layer 3 takes variation[2]. With a single
        // entry, layers 2 and 3 become neutral.
        if (i < variation.size())
            SetVariationMatPropertyBlock(layer, &variation[i].values, variation[i].rgbDeviation);
        else
            SetVariationMatPropertyBlock(layer, nullptr, {1, 1, 1});
    }
    renderer->SetPropertyBlock(materialPropertyBlock);
}

// Changes only the shared block; the caller reads it from the renderer before and sets it after.
void CosmeticPreview::SetVariationMatPropertyBlock(int layer, const std::vector<float>* values, engine::Vector3 dev) {
    ColorChangerFactory::SetVariationMatPropertyBlock(materialPropertyBlock, layer, values, dev);
}

engine::Vector3 CosmeticPreview::GetInitialRotation() const {
    // A half turn about y, so that the backpack is seen from its other side.
    if (cosmetic && cosmetic->type == T::Backpack) return {0, -180, 0};
    return ItemPreviewBase::GetInitialRotation();
}

void ThumbnailPreview::OnInit() {
    CosmeticPreview::OnInit();
    mObjectTilter = GetGameObject().GetComponentInChildren<UITiltObject>(true);
}

engine::Vector3 ThumbnailPreview::GetInitialRotation() const {
    // Cancels the half turn that the base preview gives backpacks.
    if (cosmetic && cosmetic->type == T::Backpack) return {0, 0, 0};
    return CosmeticPreview::GetInitialRotation();
}

void ThumbnailPreview::UpdateObjectView(engine::Vector3 view) {
    auto* tilter = mObjectTilter.Get();
    if (!tilter) return;
    // Backpacks aim at a point shifted 80 units along Forward and swap the tilter's two flags;
    // other pieces use the view as given.
    if (cosmetic && cosmetic->type == T::Backpack)
        tilter->RotateTowards(view + engine::Vector3::Forward() * 80.0f, false, true);
    else
        tilter->RotateTowards(view, true, false);
}
