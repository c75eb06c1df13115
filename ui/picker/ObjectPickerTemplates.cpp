/*
 * Builds the picker's objects in code: a preview template registered under a path, and a panel
 * with a blocker, a clipping viewport and a content rect inside it. The child names are the ones
 * ObjectPicker::OnInit searches for, so both sides have to change together.
 */
#include "ui/picker/ObjectPickerTemplates.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "ui/picker/ObjectPicker.h"

using layout::Child;

namespace {

void BuildPreview(engine::GameObject& root) {
    auto* rt = root.AddComponent<ui::RectTransform>();
    // RebuildPreviews reads this size delta to place the previews in rows.
    rt->SetSizeDelta({ObjectPickerTemplates::kPreviewSize, ObjectPickerTemplates::kPreviewSize});
    root.AddComponent<ui::Image>()->color = {0.85f, 0.85f, 0.9f, 1};
    root.AddComponent<ui::Button>();
}

}  // namespace

void ObjectPickerTemplates::Register(engine::Engine& e) {
    // An earlier registration of the path stays, so repeated calls change nothing.
    if (!e.HasTemplate(ObjectPicker::kPreviewTemplate))
        e.RegisterTemplate(ObjectPicker::kPreviewTemplate, BuildPreview);
}

ObjectPicker* ObjectPickerTemplates::BuildPicker(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ObjectPicker", parent);
    auto* panel = root->AddComponent<ui::RectTransform>();
    panel->SetPivot({0.5f, 0.5f});
    root->AddComponent<ui::CanvasGroup>();

    // Created before the viewport, so that it lies behind it.
    auto* blocker = Child(*panel, "Blocker");
    // Far beyond the panel on every side: covers the screen behind it.
    blocker->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    blocker->SetSizeDelta({10000, 10000});
    blocker->GetGameObject().AddComponent<ui::Image>()->color = {0, 0, 0, 0.4f};
    blocker->GetGameObject().AddComponent<ui::Button>();

    auto* viewport = Child(*panel, "Viewport");
    // Stretched anchors with no extra size make the viewport follow the panel, which
    // RebuildPreviews resizes.
    viewport->SetAnchors({0, 0}, {1, 1});
    viewport->SetSizeDelta({0, 0});
    viewport->GetGameObject().AddComponent<ui::Image>()->color = {0.2f, 0.22f, 0.28f, 1};
    viewport->GetGameObject().AddComponent<ui::RectMask2D>();

    auto* content = Child(*viewport, "Content");
    // Hangs from the viewport's top left corner, so taller content extends downwards.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});

    auto* scroll = root->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;

    // Added last, so that the named children exist whenever its OnInit runs.
    return root->AddComponent<ObjectPicker>();
}
