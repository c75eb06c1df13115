#pragma once
// A live 3D render of one item inside a UI panel: the preview owns a stage far from everything
// (an orthographic camera and the "ItemParent"), renders it into a render texture shown by its
// raw image, creates the item, turns, centres and frames it, and shows a rarity effect behind.
//
// Use (the cosmetics room, shop and reward panels):
//   ItemPreviewBase* p = ItemPreviewBase::GetPreviewForRewardType("Cosmetic", panel);
//   static_cast<CosmeticPreview*>(p)->SetCosmeticData(record, "Rare");   // or the other setters
//   p->SetOnFailedToCreateItem([] { ... });
//   p->Show(false);   // renders on the next frame; Hide(false) and release to the pool when done
// Kinds: "Cosmetic", "Thumbnail", "Emote" (also "Dance"), "Outfit", "Pet".
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "ui/UIComponent.h"

enum class ItemPreviewFlags { Data = 0, Count = 1 };

class ItemPreviewBase : public UIComponentOf<ItemPreviewFlags> {
public:
    static constexpr const char* kPreviewTemplate = "Prefabs/UI/Previews/{0}Preview";
    static constexpr const char* kRarityTemplate = "Prefabs/VFX/UI/RarityVFX/{0}";
    // Stages live on this layer; their cameras draw nothing else.
    static constexpr int kStageLayer = 30;
    static constexpr int kMinTextureWidth = 512;
    static constexpr float kReleaseAfterHide = 2.0f;
    static constexpr float kCenterDelay = 0.2f;

    float cameraMargin = 1;
    engine::Ref<engine::Transform> targetStage;
    engine::Ref<render::Camera> targetCamera;
    engine::Ref<ui::RawImage> targetImage;
    std::shared_ptr<render::RenderTexture> targetTexture;
    engine::Ref<engine::GameObject> itemRarityVFX;
    engine::Ref<engine::GameObject> itemPreviewGO;
    engine::Ref<engine::Transform> itemParent;
    std::function<void()> onFailedToCreateItem;
    std::function<void()> onItemCreated;
    std::string itemRarity;
    float defaultCameraSize = 0;
    float currentCameraSize = 0;

    // A pooled preview of that kind under parent; nullptr when the pool gives nothing.
    static ItemPreviewBase* GetPreviewForRewardType(const std::string& type, engine::Transform* parent);

    void SetCameraMargin(float margin) { cameraMargin = margin; }
    void SetOnFailedToCreateItem(std::function<void()> action) { onFailedToCreateItem = std::move(action); }
    void SetOnItemCreated(std::function<void()> action) { onItemCreated = std::move(action); }

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    // Scrolling up zooms in, between 0.75 and 1.2 times the fitted size.
    void OnScroll(float scrollY);
    void CleanCurrentItems();
    void SetRarity();
    void CenterItemMesh();
    void GenerateTargetTexture();
    void ReleaseTargetTexture();
    // The stage slot k of the stage at (1000 k, 0, 0); 0 before set-up.
    int StageSlot() const { return stageSlot_; }

protected:
    virtual void CreateItem() = 0;
    virtual void RenderItemPreview();
    virtual render::Bounds GetItemBounds() const;
    virtual engine::Vector3 GetInitialRotation() const { return {0, -200, 0}; }
    virtual engine::Vector3 CalculateOffset(engine::Vector3 meshCenter) const;

    void OnUpdate() override;
    void OnDestroy() override;

private:
    void PlaceStage();
    int stageSlot_ = 0;
};
