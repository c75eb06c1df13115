/*
 * Draws one item cell and runs its hover effect. OnInit makes the outline copy and remembers the
 * icon's first sprite, which Render falls back on. OnHover fades the icon and schedules
 * ShowThumbnail, which obtains a preview, grows it and starts a routine that feeds it the pointer
 * position every frame. OnUnHover reverses this and releases the preview to the pool; it also runs
 * before a highlight and when the room closes.
 */
#include "meta/CosmeticItemEntry.h"

#include "core/EventManager.h"
#include "core/CompositeFormat.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "meta/CosmeticEntryLook.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "online/UserService.h"
#include "platform/input/Input.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UITweens.h"

void CosmeticItemEntry::OnInit() {
    CosmeticRoomEntry::OnInit();
    // The copy is made once, so a repeated OnInit keeps the material already in use.
    if (!outlineMaterialClone)
        outlineMaterialClone = cosmeticentry::OutlineCopy(outlineMaterialReference, outlineColor);
    // Must be read before the first Render, which overwrites the icon's sprite.
    if (ui::Image* icon = entryImage.Get()) defaulImage = icon->sprite;
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &CosmeticItemEntry::OnCosmeticRoomClosed);
        listening_ = true;
    }
}

void CosmeticItemEntry::OnDestroy() {
    CosmeticRoomEntry::OnDestroy();
    // The bus may be gone before the entry is, so its existence is checked before it is fetched.
    // listening_ limits the removal to a listener that was really added.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &CosmeticItemEntry::OnCosmeticRoomClosed);
}

void CosmeticItemEntry::Render() {
    CosmeticRoomEntry::Render();
    if (!dataCosmetic) return;
    ui::Image* icon = entryImage.Get();
    if (!icon) return;
    // The path is built from type and internal name: type Eyes with the internal name "Blue" gives
    // Textures/Cosmetic/Eyes/Blue.
    icon->sprite = cosmeticentry::Icon(
        StringFormat(kIconPath, std::string(EnumName(dataCosmetic->type)), dataCosmetic->internalName), defaulImage);
    icon->GetGameObject().SetActive(true);
    // Has to follow the sprite assignment, since the label depends on whether the icon has a
    // sprite.
    cosmeticentry::StandInLabel(*icon, dataCosmetic->name);
    entryEnabled = true;
}

void CosmeticItemEntry::SetEmptyEntry() {
    CosmeticRoomEntry::SetEmptyEntry();
    if (ui::Image* icon = entryImage.Get()) icon->GetGameObject().SetActive(false);
    entryEnabled = false;
}

void CosmeticItemEntry::OnHighlight() {
    // Goes first because CanHover refuses a highlighted entry: once isHighlighted is set,
    // OnUnHover would return before its clean-up.
    OnUnHover();
    CosmeticRoomEntry::OnHighlight();
    if (ui::Image* icon = entryImage.Get()) icon->SetMaterial(outlineMaterialClone);
}

void CosmeticItemEntry::OnUnHighlight() {
    CosmeticRoomEntry::OnUnHighlight();
    if (ui::Image* icon = entryImage.Get()) icon->SetMaterial(nullptr);
}

// Gates both the start of a hover and its undoing, so these conditions must still hold when the
// pointer leaves for the clean-up to run.
bool CosmeticItemEntry::CanHover() const {
    ui::Image* icon = entryImage.Get();
    return dataCosmetic && icon && icon->sprite && entryEnabled && !isLocked && !isHighlighted &&
           dataCosmetic->internalName != "None";
}

void CosmeticItemEntry::OnHover() {
    isHovered = true;
    if (!CanHover()) return;
    using T = DataCosmeticType;
    const T type = dataCosmetic->type;
    // These types get neither the fade nor a thumbnail, though isHovered is already set.
    if (type == T::Eyes || type == T::Lips || type == T::Skin || type == T::Mouth) return;
    TryKillHoverTween();
    hoverEntryTween = ui::ColorTo(entryImage.Get(), {1, 1, 1, 0}, 0.45f);
    // The fade waits as long as the thumbnail does. It runs from 0.3 s to 0.75 s, so a pointer
    // that merely sweeps across the grid changes nothing visible.
    hoverEntryTween->SetDelay(kHoverDelay);
    TryHillHoverCoroutine();
    // The delayed call may outlive the entry, so it holds a Ref and checks it instead of capturing
    // this.
    engine::Ref<CosmeticItemEntry> self(this);
    if (TimeManager* time = TimeManager::Instance())
        hoverCoroutine = time->Delay(
            [self] {
                if (CosmeticItemEntry* e = self.Get()) e->ShowThumbnail();
            },
            kHoverDelay);
}

void CosmeticItemEntry::ShowThumbnail() {
    // Checked again because the pointer may have left, or the entry may have changed, during the
    // delay.
    if (!entryImage.Get() || !dataCosmetic || !isHovered) return;
    if (!mPreview.Get()) {
        mPreview =
            dynamic_cast<ThumbnailPreview*>(ItemPreviewBase::GetPreviewForRewardType("Thumbnail", &GetTransform()));
    }
    ThumbnailPreview* preview = mPreview.Get();
    if (!preview) return;
    DataService* data = DataService::Instance();
    UserService* users = UserService::Instance();
    auto worn = users ? users->GetBodyEquippment(dataCosmetic->type) : nullptr;
    // The variation is matched against what the user wears in the same slot; without a data
    // service the item is shown as it is.
    preview->SetCosmeticData(data ? data->MatchCosmeticColorVariation(worn, dataCosmetic) : dataCosmetic, "None");
    preview->Show(false);
    if (ui::RectTransform* rt = preview->GetRectTransform()) {
        // With the anchors at opposite corners the size delta is added to the parent's size: in a
        // cell 100 wide the preview grows from 100.25 to 135.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetAnchoredPosition({0, 0});
        // Saved before it is overwritten, so that OnUnHover can restore it before the preview
        // returns to the pool.
        initialPreviewSizeDelta = rt->SizeDelta();
        rt->SetSizeDelta({0.25f, 0.25f});
        ui::SizeDeltaTo(rt, {35, 35}, 0.35f)->SetEase(tween::Ease::InOutSine);
    }
    SetCursorRoutine(true);
}

void CosmeticItemEntry::OnUnHover() {
    isHovered = false;
    if (!CanHover()) return;
    TryHillHoverCoroutine();
    TryKillHoverTween();
    if (ui::Image* icon = entryImage.Get()) hoverEntryTween = ui::ColorTo(icon, {1, 1, 1, 1}, 0.35f);
    if (ThumbnailPreview* preview = mPreview.Get()) {
        if (ui::RectTransform* rt = preview->GetRectTransform()) rt->SetSizeDelta(initialPreviewSizeDelta);
        preview->Hide(false);
        // Size and visibility are put right before the release, and the Ref is dropped after it,
        // so this entry no longer drives an object the pool may hand to another. The next hover
        // fetches a preview afresh.
        if (PoolManager* pools = PoolManager::Instance()) pools->ReleaseObject(&preview->GetGameObject());
        mPreview.Reset();
    }
    SetCursorRoutine(false);
}

// Stops the running routine before starting another, so at most one follows the pointer. An
// inactive object starts none.
void CosmeticItemEntry::SetCursorRoutine(bool on) {
    if (currentCursorRoutine) StopRoutine(currentCursorRoutine);
    currentCursorRoutine = {};
    if (on && GetGameObject().ActiveInHierarchy()) currentCursorRoutine = StartRoutine(CursorDetection());
}

engine::Routine CosmeticItemEntry::CursorDetection() {
    while (true) {
        if (ThumbnailPreview* preview = mPreview.Get()) {
            // Passes half the offset between pointer and cell, with the pointer taken to be at
            // depth 0: a pointer 40 to the right gives x = 20. The loop has no exit of its own and
            // ends through SetCursorRoutine.
            const engine::Vector2 pointer = input::Input::Current().MousePosition();
            const engine::Vector3 at = GetTransform().Position();
            preview->UpdateObjectView({(pointer.x - at.x) / 2, (pointer.y - at.y) / 2, (0 - at.z) / 2});
        }
        co_await engine::NextFrame{};
    }
}

void CosmeticItemEntry::TryHillHoverCoroutine() {
    if (!hoverCoroutine) return;
    if (Singleton<TimeManager>::HasInstance())
        if (TimeManager* time = TimeManager::Instance()) time->Stop(hoverCoroutine);
    hoverCoroutine = {};
}

void CosmeticItemEntry::TryKillHoverTween() {
    if (hoverEntryTween && hoverEntryTween->IsActive()) hoverEntryTween->Kill(true);
    hoverEntryTween.reset();
}

// Ends what runs over time: the pending thumbnail, the fade and the pointer tracking.
void CosmeticItemEntry::OnDisable() {
    CosmeticRoomEntry::OnDisable();
    TryHillHoverCoroutine();
    TryKillHoverTween();
    SetCursorRoutine(false);
}
