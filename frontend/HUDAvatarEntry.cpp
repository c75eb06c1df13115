/*
 * Shows one avatar and reports clicks on it. The setters store state and mark the entry dirty; the
 * next update renders once and clears the mark, so several changes in a frame cost one redraw. A
 * click passes the avatar's sku to onSelected and leaves isSelected alone, so the owner has to
 * answer with SetSelected.
 */
#include "frontend/HUDAvatarEntry.h"

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"

void HUDAvatarEntry::OnInit() {
    UIComponentOf<AvatarEntryFlags>::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "AvatarImage"))
        avatarImage = t->GetGameObject().GetComponent<ui::Image>();
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "SelectedImage"))
        selectedImage = t->GetGameObject().GetComponent<ui::Image>();
    // Must be read before the first render replaces the sprite.
    if (ui::Image* image = avatarImage.Get()) defaulSprite = image->sprite;
    engine::Ref<HUDAvatarEntry> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (HUDAvatarEntry* entry = self.Get()) entry->OnTriggerSelected();
        });
}

void HUDAvatarEntry::SetAvatarData(std::shared_ptr<const DataAvatar> data) {
    avatarData = std::move(data);
    MarkDirty(AvatarEntryFlags::Data);
}

void HUDAvatarEntry::SetSelected(bool selected) {
    isSelected = selected;
    MarkDirty(AvatarEntryFlags::Data);
}

void HUDAvatarEntry::Show(bool skipAnimation) {
    UIComponentOf<AvatarEntryFlags>::Show(skipAnimation);
    MarkDirty();
}

void HUDAvatarEntry::OnUpdate() {
    if (!IsDirty()) return;
    Render();
    MarkClean();
}

void HUDAvatarEntry::Render() {
    // Without data there is nothing to draw, so the entry hides at once.
    if (!avatarData) {
        Hide(true);
        return;
    }
    const bool locked = avatarData->IsLocked();
    if (ui::Button* b = button.Get()) b->interactable = !locked;
    SetAlpha(locked ? kLockedAlpha : 1.0f);
    if (ui::Image* image = avatarImage.Get()) {
        auto sprite = avatarData->Sprite();
        // An avatar without a sprite falls back to the template's picture, which also clears the
        // previous avatar's.
        image->sprite = sprite ? sprite : defaulSprite;
    }
    if (ui::Image* selected = selectedImage.Get()) selected->GetGameObject().SetActive(isSelected);
}

void HUDAvatarEntry::OnTriggerSelected() {
    if (onSelected && avatarData) onSelected(avatarData->sku);
}
