/*
 * Shows an item on a panel by filming it on a separate stage with its own camera, whose render
 * texture the panel's image displays. Show creates the texture, wakes the stage and marks the data
 * dirty; the next OnUpdate creates the item, and after a delay CenterItemMesh places it and fits
 * the camera. Hide puts the stage to sleep and frees the texture later. Stages are kept apart by a
 * slot number taken from a set shared across the engine, held from OnInit to OnDestroy.
 */
#include "characters/ItemPreviewBase.h"

#include <algorithm>
#include <set>

#include "core/CompositeFormat.h"
#include "core/GameObjectExtensions.h"
#include "core/TimeManager.h"
#include "core/pools/EffectManager.h"
#include "core/pools/PoolManager.h"
#include "core/pools/PoolableObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace {

// The stage slots in use, so that no two previews share a stage.
struct PreviewStageSlots {
    std::set<int> used;
};

}  // namespace

ItemPreviewBase* ItemPreviewBase::GetPreviewForRewardType(const std::string& type, engine::Transform* parent) {
    auto* pools = PoolManager::Instance();
    // The type is put into the template path, so each reward type needs a prefab of that name; a
    // missing pool, prefab or component gives nullptr.
    engine::GameObject* go = pools ? pools->GetObject(StringFormat(kPreviewTemplate, type), parent) : nullptr;
    return go ? go->GetComponent<ItemPreviewBase>() : nullptr;
}

void ItemPreviewBase::OnInit() {
    UIComponentOf<ItemPreviewFlags>::OnInit();
    auto* stage = targetStage.Get();
    if (!stage) return;
    if (engine::Transform* parent = stage->Find("ItemParent")) itemParent = parent;
    stage->GetGameObject().SetActive(false);
    // Slots 2 to 19 as drawn at random; a slot in use is skipped for the next free one, so two
    // previews never share a stage.
    auto& slots = GetEngine().Slot<PreviewStageSlots>().used;
    int k = GetEngine().GetRandom().Range(2, 20);
    // Eighteen steps visit each of the slots 2 to 19 once, wrapping from 19 to 2. If all are
    // taken, k is back at its start and still in use, so the next loop tries 20, 21 and so on
    // until one is free.
    for (int tries = 0; tries < 18 && slots.count(k); ++tries) k = k >= 19 ? 2 : k + 1;
    for (int extra = 20; slots.count(k); ++extra) k = extra;
    slots.insert(k);
    stageSlot_ = k;
    PlaceStage();
    GameObjectExtensions::SetLayer(stage->GetGameObject(), kStageLayer, true);
    // The camera draws the stage layer alone, which is why the stage here and each new item later
    // are moved to that layer with their children.
    if (auto* cam = targetCamera.Get()) cam->cullingMask = 1u << kStageLayer;
}

void ItemPreviewBase::PlaceStage() {
    // Slot 7 puts the stage at x = 7000, a thousand units from its neighbours in slots 6 and 8.
    if (auto* stage = targetStage.Get()) stage->SetPosition({1000.0f * static_cast<float>(stageSlot_), 0, 0});
}

void ItemPreviewBase::OnDestroy() {
    UIComponentOf<ItemPreviewFlags>::OnDestroy();
    ReleaseTargetTexture();
    // Slots start at 2, so zero means none was taken; erasing the number lets a later preview use
    // it.
    if (stageSlot_) GetEngine().Slot<PreviewStageSlots>().used.erase(stageSlot_);
}

void ItemPreviewBase::Show(bool skipAnimation) {
    UIComponentOf<ItemPreviewFlags>::Show(skipAnimation);
    GenerateTargetTexture();
    if (auto* stage = targetStage.Get()) stage->GetGameObject().SetActive(true);
    if (auto* vfx = itemRarityVFX.Get()) vfx->SetActive(true);
    // The panel stays transparent until RenderItemPreview has an item to show, and remains so if
    // creation fails.
    if (auto* group = GetCanvasGroup()) group->SetAlpha(0);
    MarkDirty(ItemPreviewFlags::Data);
    // The stage is a child of the panel: put it back on its own spot, wherever the panel moved.
    PlaceStage();
    if (auto* stage = targetStage.Get()) {
        ui::Canvas* canvas = nullptr;
        // The climb does not stop at the first canvas, so the outermost one is kept. Its scale is
        // then cancelled on the stage: a canvas scale of 0.5 gives a stage scale of 2, and a zero
        // axis falls back to 1 to avoid dividing by zero.
        for (auto* c = &GetGameObject(); c; c = c->ParentObject())
            if (auto* found = c->GetComponent<ui::Canvas>()) canvas = found;
        if (canvas) {
            engine::Vector3 s = canvas->GetTransform().LocalScale();
            stage->SetLocalScale({s.x ? 1 / s.x : 1, s.y ? 1 / s.y : 1, s.z ? 1 / s.z : 1});
        }
    }
}

void ItemPreviewBase::Hide(bool skipAnimation) {
    UIComponentOf<ItemPreviewFlags>::Hide(skipAnimation);
    if (auto* stage = targetStage.Get()) stage->GetGameObject().SetActive(false);
    if (auto* vfx = itemRarityVFX.Get()) vfx->SetActive(false);
    if (auto* time = TimeManager::Instance()) {
        engine::Ref<ItemPreviewBase> self(this);
        time->Delay(
            [self] {
                // The preview may have been shown again or destroyed during the delay; in the
                // first case the texture is in use and must stay.
                if (self && !self->IsVisible()) self->ReleaseTargetTexture();
            },
            kReleaseAfterHide);
    }
}

void ItemPreviewBase::GenerateTargetTexture() {
    ReleaseTargetTexture();
    auto* image = targetImage.Get();
    ui::RectTransform* rect = image ? ui::GetRectTransform(*image) : nullptr;
    const engine::Rect r = rect ? rect->GetRect() : engine::Rect{0, 0, 0, 0};
    const int w = std::max(kMinTextureWidth, static_cast<int>(r.width));
    // The height follows the width actually used, so the rect's proportions survive the minimum:
    // 100 by 50 raised to a width of 200 gives 200 by 100. A rect without width gives a square,
    // and the height is kept at 1 or more below.
    const int h = r.width > 0 ? static_cast<int>(r.height / r.width * static_cast<float>(w)) : w;
    targetTexture = std::make_shared<render::RenderTexture>(w, std::max(1, h), 16, "ItemPreviewTexture");
    targetTexture->SetBilinear(true);
    targetTexture->SetAntiAliasing(1);
    if (auto* cam = targetCamera.Get()) cam->SetTargetTexture(targetTexture);
    if (image) image->SetTexture(targetTexture);
}

void ItemPreviewBase::ReleaseTargetTexture() {
    if (!targetTexture) return;
    // The camera is detached only if it still renders to this texture, so a target set by someone
    // else is left in place.
    if (auto* cam = targetCamera.Get(); cam && cam->TargetTexture() == targetTexture) cam->SetTargetTexture(nullptr);
    if (auto* image = targetImage.Get()) image->texture = nullptr;
    targetTexture.reset();
}

void ItemPreviewBase::OnScroll(float scrollY) {
    // The zoom runs from 0, closest, to 1, farthest, and a positive scroll moves closer. From 0.5,
    // a scroll of 1 gives 0.4, and the camera size becomes 0.93 times the default.
    currentCameraSize = std::clamp(currentCameraSize + scrollY / -10.0f, 0.0f, 1.0f);
    if (auto* cam = targetCamera.Get())
        cam->orthographicSize =
            engine::Mathf::Lerp(0.75f * defaultCameraSize, 1.2f * defaultCameraSize, currentCameraSize);
}

void ItemPreviewBase::OnUpdate() {
    if (!IsDirty()) return;
    if (IsDirty(ItemPreviewFlags::Data)) RenderItemPreview();
    MarkClean();
}

void ItemPreviewBase::CleanCurrentItems() {
    auto* parent = itemParent.Get();
    if (!parent) return;
    // Going from last to first keeps the remaining indexes valid when a child leaves the parent.
    // Pooled children return to the pool; the others are destroyed.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& child = parent->GetChild(i)->GetGameObject();
        if (child.GetComponent<PoolableObject>())
            PoolManager::Instance()->ReleaseObject(engine::Ref<engine::GameObject>(&child));
        else
            engine::Destroy(&child);
    }
}

void ItemPreviewBase::RenderItemPreview() {
    CreateItem();
    auto* item = itemPreviewGO.Get();
    if (!item) {
        if (onFailedToCreateItem) onFailedToCreateItem();
        return;
    }
    // The item arrives with its own layers, which the stage camera would not draw.
    GameObjectExtensions::SetLayer(*item, kStageLayer, true);
    SetRarity();
    item->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    // The item waits 2000 units to the side until the delayed CenterItemMesh brings it to the
    // parent.
    item->GetTransform().SetLocalPosition({-2000, 0, 0});
    if (auto* parent = itemParent.Get()) parent->SetRotation(engine::Quaternion::Euler(GetInitialRotation()));
    if (auto* time = TimeManager::Instance()) {
        engine::Ref<ItemPreviewBase> self(this);
        time->Delay(
            [self] {
                if (!self) return;
                self->CenterItemMesh();
                if (self->onItemCreated) self->onItemCreated();
            },
            kCenterDelay);
    }
    if (auto* group = GetCanvasGroup()) group->SetAlpha(1);
}

render::Bounds ItemPreviewBase::GetItemBounds() const {
    auto* item = itemPreviewGO.Get();
    auto* parent = itemParent.Get();
    if (!item || !parent) return {};
    // Each mesh's own bounds, its centre carried into the item's space (the stand-in meshes sit
    // on their bones), its size as the mesh has it.
    bool any = false;
    render::Bounds out;
    auto add = [&](engine::Vector3 worldCenter, engine::Vector3 size) {
        render::Bounds local{item->GetTransform().InverseTransformPoint(worldCenter), size};
        // The first box replaces the default one instead of growing it, which would pull the
        // origin in: a unit box centred at height 5 would otherwise reach from 0 to 5.5 and be
        // centred at 2.75.
        if (!any)
            out = local;
        else
            out.Encapsulate(local);
        any = true;
    };
    for (auto* r : parent->GetGameObject().GetComponentsInChildren<render::SkinnedMeshRenderer>())
        add(r->Anchor().TransformPoint(r->LocalBounds().center), r->LocalBounds().size);
    for (auto* r : parent->GetGameObject().GetComponentsInChildren<render::MeshRenderer>())
        add(r->GetTransform().Position(), r->size);
    return out;
}

engine::Vector3 ItemPreviewBase::CalculateOffset(engine::Vector3 meshCenter) const {
    auto* item = itemPreviewGO.Get();
    if (!item) return {};
    // The vector from the mesh centre back to the item's pivot, in world space. Added to the
    // parent's position, it puts the centre, not the pivot, on the parent.
    return item->GetTransform().Position() - item->GetTransform().TransformPoint(meshCenter);
}

void ItemPreviewBase::CenterItemMesh() {
    auto* item = itemPreviewGO.Get();
    auto* parent = itemParent.Get();
    if (!item || !parent) return;
    const render::Bounds b = GetItemBounds();
    const engine::Vector3 offset = CalculateOffset(b.center);
    item->GetTransform().SetPosition(parent->Position() + offset);
    item->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    auto* cam = targetCamera.Get();
    const float aspect = cam ? cam->Aspect() : 1.0f;
    const float t = std::max(b.size.x, b.size.z);
    // An orthographic size is half the visible height, so widths are divided by the aspect. With
    // aspect 2 and margin 0.5, an item 3 high and 1 wide gives 0.5 * (3 + 0.25) = 1.625; one 1
    // high and 4 wide gives 0.5 * 4.5 / 2 = 1.125. Depth counts as width, so the larger of the two
    // decides.
    const float size = b.size.y > t ? 0.5f * (b.size.y + cameraMargin / aspect) : 0.5f * (t + cameraMargin) / aspect;
    defaultCameraSize = size;
    if (cam) cam->orthographicSize = size;
    currentCameraSize = 0.5f;
}

void ItemPreviewBase::SetRarity() {
    // The previous effect goes first, back to the pool or destroyed, so that repeated renders do
    // not stack effects; an empty rarity or "None" then leaves the panel without one.
    if (auto* old = itemRarityVFX.Get()) {
        old->SetActive(false);
        if (old->GetComponent<PoolableObject>())
            PoolManager::Instance()->ReleaseObject(itemRarityVFX);
        else
            engine::Destroy(old);
    }
    itemRarityVFX.Reset();
    if (itemRarity.empty() || itemRarity == "None") return;
    auto* effects = EffectManager::Instance();
    engine::GameObject* vfx =
        effects ? effects->CreateAndParentTo(StringFormat(kRarityTemplate, itemRarity), &GetTransform()) : nullptr;
    if (!vfx) return;
    itemRarityVFX = vfx;
    if (auto* rect = ui::GetRectTransform(*vfx->GetTransform().GetGameObject().GetComponent<engine::Transform>())) {
        // Anchors at opposite corners with zero offsets stretch the effect over the whole panel.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    // As first sibling the effect is drawn behind the panel's other children, and the scale makes
    // it about a third larger than the panel.
    vfx->GetTransform().SetAsFirstSibling();
    vfx->GetTransform().SetLocalScale({1.33f, 1.33f, 1.33f});
}
