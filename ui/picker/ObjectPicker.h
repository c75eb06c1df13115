/*
 * Separates changing the picker from drawing it: the setters for items, prefab, renderer and
 * dimensions mark a flag, and the work waits for the next update. The fields behind them are
 * public too, but writing one directly marks nothing, so no rebuild follows from it.
 */
#pragma once
// A picker panel: one preview button per item, in rows that wrap at a maximum width inside a
// scrollable viewport. A tap reports the item; the blocker behind the panel closes it without a
// choice. The picker destroys itself when it hides.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/PrefabAsset.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"
#include "ui/picker/ObjectPickerFlags.h"

class ObjectPicker : public UIComponentOf<ObjectPickerFlags> {
public:
    // OnInit loads the default preview from this path, and ObjectPickerTemplates registers its
    // builder under it.
    static constexpr const char* kPreviewTemplate = "Prefabs/GenericUI/ObjectPickerPreview";
    using PreviewRenderer = std::function<void(const std::string& item, ui::RectTransform* preview)>;
    using OnPicked = std::function<void(const std::string& item)>;

    // Replaces the whole list; existing previews are kept and drawn again by position.
    void SetPickables(std::vector<std::string> value);
    // Makes the next rebuild drop all previews. With null none can be created, and a list with
    // items ends in a logged warning.
    void SetPreviewPrefab(std::shared_ptr<PrefabAsset> value);
    void SetPreviewRenderer(PreviewRenderer value);
    void SetMaxWidth(float value);
    void SetMaxHeight(float value);
    void SetPadding(float value);
    void SetSpacing(float value);
    // Marks nothing, because the callback has no effect on the layout and is read at the moment of
    // a pick.
    void SetOnPicked(OnPicked value) { onPicked = std::move(value); }

    const std::vector<std::string>& GetPickables() const { return pickables; }
    const std::shared_ptr<PrefabAsset>& GetPreviewPrefab() const { return previewPrefab; }
    const PreviewRenderer& GetPreviewRenderer() const { return previewRenderer; }
    float GetMaxWidth() const { return maxWidth; }
    float GetMaxHeight() const { return maxHeight; }
    float GetPadding() const { return padding; }
    float GetSpacing() const { return spacing; }
    const OnPicked& GetOnPicked() const { return onPicked; }

    void OnTriggerPick(const std::string& pickable);
    void Hide(bool skipAnimation) override;

    engine::Ref<ui::RectTransform> pickerRect;
    engine::Ref<ui::Button> blockerButton;
    engine::Ref<ui::RectTransform> contentRect;
    // Rows wrap at maxWidth less the padding; maxHeight limits the panel and not the content.
    float maxWidth = 320;
    float maxHeight = 180;
    float padding = 15;
    float spacing = 10;
    std::vector<std::string> pickables;
    std::shared_ptr<PrefabAsset> previewPrefab;
    PreviewRenderer previewRenderer;
    OnPicked onPicked;
    // Entry i shows pickables[i]. A reference that has become empty makes the next rebuild
    // recreate the previews from there on.
    std::vector<engine::Ref<ui::RectTransform>> pickablePreviews;

    void OnInit() override;

protected:
    void OnUpdate() override;

private:
    void RebuildPreviews();
    ui::RectTransform* CreatePreview(size_t index);
    void PickIndex(size_t index);
};
