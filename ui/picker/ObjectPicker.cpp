/*
 * Keeps a panel of preview buttons in step with a list of strings and reports the one that is
 * tapped. The setters here only store a value and mark a flag; the next OnUpdate does one rebuild
 * for all of them. RebuildPreviews reuses previews by index, creates the absent ones and wraps
 * them into rows. A tap runs through PickIndex and OnTriggerPick to the callback, then to Hide,
 * which leads to the destruction of the whole object.
 */
#include "ui/picker/ObjectPicker.h"

#include <algorithm>

#include "core/GameObjectExtensions.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/assets/AssetManager.h"
#include "platform/engine/GameObject.h"

namespace {

// Gives null for an absent path; the users of the blocker and the content test for that.
template <class T>
T* FindOn(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// Finds its parts by name, so the child objects must exist before this runs. It also resets the
// renderer and the callback to functions that do nothing, so owners set theirs afterwards.
void ObjectPicker::OnInit() {
    UIComponentOf<ObjectPickerFlags>::OnInit();
    pickerRect = ui::GetRectTransform(*this);
    blockerButton = FindOn<ui::Button>(GetTransform(), "Blocker");
    contentRect = FindOn<ui::RectTransform>(GetTransform(), "Viewport/Content");
    if (AssetManager* assets = AssetManager::Instance())
        previewPrefab = assets->GetAsset<PrefabAsset>(kPreviewTemplate);
    previewRenderer = [](const std::string&, ui::RectTransform*) {};
    onPicked = [](const std::string&) {};
    if (ui::Button* blocker = blockerButton.Get()) {
        engine::Ref<ObjectPicker> self(this);
        blocker->onClick.AddListener([self] {
            if (ObjectPicker* p = self.Get()) p->Hide(false);
        });
    }
}

void ObjectPicker::SetPickables(std::vector<std::string> value) {
    pickables = std::move(value);
    MarkDirty(ObjectPickerFlags::Pickables);
}

void ObjectPicker::SetPreviewPrefab(std::shared_ptr<PrefabAsset> value) {
    previewPrefab = std::move(value);
    MarkDirty(ObjectPickerFlags::PreviewPrefab);
}

void ObjectPicker::SetPreviewRenderer(PreviewRenderer value) {
    previewRenderer = std::move(value);
    MarkDirty(ObjectPickerFlags::PreviewRenderer);
}

void ObjectPicker::SetMaxWidth(float value) {
    maxWidth = value;
    MarkDirty(ObjectPickerFlags::Dimensions);
}

void ObjectPicker::SetMaxHeight(float value) {
    maxHeight = value;
    MarkDirty(ObjectPickerFlags::Dimensions);
}

void ObjectPicker::SetPadding(float value) {
    padding = value;
    MarkDirty(ObjectPickerFlags::Dimensions);
}

void ObjectPicker::SetSpacing(float value) {
    spacing = value;
    MarkDirty(ObjectPickerFlags::Dimensions);
}

void ObjectPicker::OnUpdate() {
    if (!IsDirty()) return;
    RebuildPreviews();
    // Cleared after the rebuild, which still needs the PreviewPrefab flag to decide whether old
    // previews go.
    MarkClean();
}

void ObjectPicker::OnTriggerPick(const std::string& pickable) {
    engine::Ref<ObjectPicker> self(this);
    if (onPicked) onPicked(pickable);
    // The owner may have closed the picker from its callback.
    if (self && IsAlive()) Hide(false);
}

void ObjectPicker::PickIndex(size_t index) {
    // The item is read at tap time: a reused preview reports the item it shows now.
    if (index < pickables.size()) OnTriggerPick(pickables[index]);
}

// Runs the base hide first, then destroys the object: at once without animation or time manager,
// otherwise after animationDuration.
void ObjectPicker::Hide(bool skipAnimation) {
    UIComponent::Hide(skipAnimation);
    if (!IsAlive()) return;
    if (!shouldAnimate) {
        engine::Destroy(&GetGameObject());
        return;
    }
    TimeManager* time = TimeManager::Instance();
    if (!time) {
        engine::Destroy(&GetGameObject());
        return;
    }
    // The object may be destroyed by other means during the delay, so the delayed call holds a Ref
    // and tests it.
    engine::Ref<engine::GameObject> object(&GetGameObject());
    time->Delay(
        [object] {
            if (engine::GameObject* g = object.Get()) engine::Destroy(g);
        },
        animationDuration);
}

// Appends one entry on success and none on failure. RebuildPreviews calls it with the first free
// index, which keeps the index captured by the button equal to its position in the list.
ui::RectTransform* ObjectPicker::CreatePreview(size_t index) {
    if (!previewPrefab || !contentRect) return nullptr;
    engine::GameObject* g = previewPrefab->Instantiate(contentRect.Get());
    if (!g) return nullptr;
    auto* rt = GameObjectExtensions::GetOrAddComponent<ui::RectTransform>(*g);
    auto* button = GameObjectExtensions::GetOrAddComponent<ui::Button>(*g);
    // With pivot and anchors at the top left, positions count from the content's corner, and
    // moving down means a negative y.
    rt->SetPivot({0, 1});
    rt->SetAnchors({0, 1}, {0, 1});
    engine::Ref<ObjectPicker> self(this);
    button->onClick.AddListener([self, index] {
        if (ObjectPicker* p = self.Get()) p->PickIndex(index);
    });
    pickablePreviews.emplace_back(rt);
    return rt;
}

void ObjectPicker::RebuildPreviews() {
    // Only a new prefab discards every preview; a new list, renderer or dimension reuses them.
    if (IsDirty(ObjectPickerFlags::PreviewPrefab)) {
        for (auto& preview : pickablePreviews)
            if (ui::RectTransform* rt = preview.Get()) engine::Destroy(&rt->GetGameObject());
        pickablePreviews.clear();
    }
    // Previews destroyed behind the picker's back are rebuilt from their index on.
    for (size_t i = 0; i < pickablePreviews.size(); ++i) {
        if (pickablePreviews[i]) continue;
        // Later previews go as well, since CreatePreview can only append and each button keeps the
        // index it was made with.
        for (size_t j = i; j < pickablePreviews.size(); ++j)
            if (ui::RectTransform* rt = pickablePreviews[j].Get()) engine::Destroy(&rt->GetGameObject());
        pickablePreviews.resize(i);
        break;
    }
    // Trimming from the end keeps the remaining buttons' indexes valid.
    while (pickablePreviews.size() > pickables.size()) {
        if (ui::RectTransform* rt = pickablePreviews.back().Get()) engine::Destroy(&rt->GetGameObject());
        pickablePreviews.pop_back();
    }

    float x = padding, y = padding, widest = 0;
    for (size_t i = 0; i < pickables.size(); ++i) {
        ui::RectTransform* preview = i < pickablePreviews.size() ? pickablePreviews[i].Get() : CreatePreview(i);
        if (!preview) {
            Logger::Warning(this, "Unable to create the preview of {0}", pickables[i]);
            break;
        }
        // The renderer is the owner's code and may destroy the picker or the preview, so both are
        // tested after the call.
        engine::Ref<ObjectPicker> self(this);
        engine::Ref<ui::RectTransform> previewRef(preview);
        if (previewRenderer) previewRenderer(pickables[i], preview);
        if (!self || !previewRef) return;
        const engine::Vector2 size = preview->SizeDelta();
        // With the defaults the limit is 305. Previews 60 wide start at 15, 85, 155 and 225; a
        // fifth at 295 would end at 355, so it wraps.
        if (x + size.x > maxWidth - padding) {
            y += size.y + spacing;
            x = padding;
        }
        preview->SetAnchoredPosition({x, -y});
        x += size.x + spacing;
        widest = std::max(widest, x);
        // Turns y into the full content height: one row 60 high gives 15 + 60 + 15 = 90.
        if (i + 1 == pickables.size()) y += size.y + padding;
    }

    // widest still includes the gap after the last preview, which is taken off: four previews 60
    // wide give 295 + 15 - 10 = 300.
    const float contentWidth = std::min(maxWidth, widest + padding - spacing);
    if (ui::RectTransform* content = contentRect.Get()) content->SetSizeDelta({contentWidth, y});
    // Only the panel is capped at maxHeight; the content keeps its full height, and the rest is
    // reached by scrolling.
    if (ui::RectTransform* panel = pickerRect.Get()) panel->SetSizeDelta({contentWidth, std::min(maxHeight, y)});
}
