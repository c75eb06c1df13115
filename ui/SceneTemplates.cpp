/*
 * Builds the program's scenes and UI templates in code, as trees of rects, images, labels and
 * widgets. RegisterUiTemplates ties resource paths to builder functions, which receive a root
 * object and fill it; the Build...Scene methods create their own "Canvas" root instead. Scenes
 * with popups get a UIPopupsManager whose registry comes from Popups, and that registry names the
 * confirmation template by the path it is registered under. The small helpers at the top are
 * shared by the builders.
 */
#include "ui/SceneTemplates.h"

#include "ui/picker/ObjectPickerTemplates.h"
#include "ui/tooltips/TooltipTemplates.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ConfirmationPopup.h"
#include "ui/LoadingSpinner.h"
#include "ui/LoadingWidget.h"
#include "ui/PopupMessage.h"
#include "ui/PopupMessageService.h"
#include "ui/UIPopupsManager.h"
#include "ui/ScreenScaling.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

// Reuses a RectTransform already on the object, so it can be called again on the same root, as
// BuildToast and ScreenCanvas may do with a root from elsewhere.
ui::RectTransform* Rect(GameObject& g) {
    auto* rt = g.GetComponent<ui::RectTransform>();
    return rt ? rt : g.AddComponent<ui::RectTransform>();
}

// A child rect: stretched over the parent, or a fixed size around an anchor.
ui::RectTransform* Child(Transform& parent, const char* name) { return Rect(*GameObject::Create(name, &parent)); }

// With the anchors at the parent's corners, the size delta is what is added to the parent's size;
// zero makes the rect match it exactly.
void Stretch(ui::RectTransform* rt) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

// Both anchors are the same point, so the size delta is the real size, and the centred pivot makes
// the position that of the rect's middle.
void Place(ui::RectTransform* rt, Vector2 anchor, Vector2 position, Vector2 size) {
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

ui::Image* Fill(ui::RectTransform* rt, Color c) {
    auto* img = rt->GetGameObject().AddComponent<ui::Image>();
    img->color = c;
    return img;
}

ui::Text* Label(Transform& parent, const char* name, Vector2 position, Vector2 size, int fontSize, Color c) {
    auto* rt = Child(parent, name);
    Place(rt, {0.5f, 0.5f}, position, size);
    auto* t = rt->GetGameObject().AddComponent<ui::Text>();
    t->fontSize = fontSize;
    t->color = c;
    // Labels let the pointer through to what lies behind them, such as the button they name.
    t->raycastTarget = false;
    t->alignment = ui::TextAnchor::MiddleCenter;
    return t;
}

// The CanvasGroup goes on first, so it is already there when the UIComponent is added.
UIComponent* Element(ui::RectTransform* rt, UIComponent::AnimationType type, float duration) {
    rt->GetGameObject().AddComponent<ui::CanvasGroup>();
    auto* c = rt->GetGameObject().AddComponent<UIComponent>();
    c->animationType = type;
    c->animationDuration = duration;
    return c;
}

// Sorting orders in use are 0 for scenes, 500 for toasts and 1000 for the loading screen.
// BuildToast relies on the raycaster added here, as it fetches it without a check.
ui::Canvas* ScreenCanvas(GameObject& root, int sortingOrder) {
    Rect(root);
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    ScreenScaling::AddTo(root);
    root.AddComponent<ui::GraphicRaycaster>();
    return canvas;
}

// The canvas of a scene with its backdrop, its own content over it; with popups, the manager on
// top.
void BuildScene(Color background, bool popups, void (*content)(Transform& canvas) = nullptr) {
    GameObject* root = GameObject::Create("Canvas");
    ScreenCanvas(*root, 0);
    auto* back = Child(root->GetTransform(), "Background");
    Stretch(back);
    Fill(back, background)->raycastTarget = false;
    // The content is built before the popup layer, which makes that layer the last child of the
    // canvas.
    if (content) content(root->GetTransform());
    if (!popups) return;
    auto* layer = Child(root->GetTransform(), "Popups");
    Stretch(layer);
    auto* manager = layer->GetGameObject().AddComponent<UIPopupsManager>();
    manager->popupData = SceneTemplates::Popups(engine::Engine::Current());
    manager->popupsContainer = &layer->GetTransform();
}

// All positions are measured from the centre of the 640 by 340 panel, whose edges lie at 320 and
// 170. The title spans y 95 to 145, the description -25 to 85 and the buttons -145 to -75, so the
// rows do not overlap.
void BuildConfirmation(GameObject& root) {
    Stretch(Rect(root));
    auto* popup = root.AddComponent<ConfirmationPopup>();
    auto* dim = Child(root.GetTransform(), "Background");
    Stretch(dim);
    Fill(dim, {0, 0, 0, 0.6f});
    popup->background = Element(dim, UIComponent::AnimationType::FadeInOut, 0.25f);
    auto* panel = Child(root.GetTransform(), "Content");
    Place(panel, {0.5f, 0.5f}, {0, 0}, {640, 340});
    Fill(panel, SceneTemplates::kPopupPanel);
    popup->content = Element(panel, UIComponent::AnimationType::PopInOut, 0.25f);
    Transform& p = panel->GetTransform();
    const Color ink{0.1f, 0.1f, 0.15f, 1};
    popup->titleText = Label(p, "Title", {0, 120}, {600, 50}, 36, ink);
    popup->descriptionText = Label(p, "Description", {0, 30}, {600, 110}, 26, ink);
    // The click listeners outlive this function, so they hold a Ref and look the popup up at each
    // click; a popup that is gone is skipped.
    engine::Ref<ConfirmationPopup> self(popup);
    // Makes one button and returns its label, which the popup keeps. The helper itself captures by
    // reference because it is used only here, but the listener inside copies what it needs.
    auto button = [&](const char* name, float x, Color c, void (ConfirmationPopup::*answer)()) {
        auto* b = Child(p, name);
        Place(b, {0.5f, 0.5f}, {x, -110}, {240, 70});
        Fill(b, c);
        b->GetGameObject().AddComponent<ui::Button>()->onClick.AddListener([self, answer] {
            if (ConfirmationPopup* cp = self.Get()) (cp->*answer)();
        });
        return Label(b->GetTransform(), "Label", {0, 0}, {220, 60}, 28, {1, 1, 1, 1});
    };
    // At x 140 and 240 wide, this button covers 20 to 260; its counterpart mirrors it, which
    // leaves a gap of 40.
    popup->confirmButtonText = button("ConfirmButton", 140, {0.2f, 0.6f, 0.3f, 1}, &ConfirmationPopup::OnConfirmButton);
    popup->cancelButtonText = button("CancelButton", -140, {0.6f, 0.25f, 0.25f, 1}, &ConfirmationPopup::OnCancelButton);
}

// One builder serves three templates: dialog raises the starting height from 60 to 120, and
// withImage adds the icon.
void BuildToast(GameObject& root, bool dialog, bool withImage) {
    ScreenCanvas(root, 500);
    root.GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);  // toasts take no input
    auto* toast = root.AddComponent<PopupMessage>();
    toast->startVisible = true;
    auto* rect = Child(root.GetTransform(), "Message");
    // Toasts sit above the bottom edge and rise to 120 units over their anchor.
    Place(rect, {0.5f, 0.0f}, {0, dialog ? 120.0f : 60.0f}, {560, 80});
    Fill(rect, SceneTemplates::kToastPanel)->raycastTarget = false;
    toast->messageRect = rect;
    toast->messageGroup = rect->GetGameObject().AddComponent<ui::CanvasGroup>();
    // With an icon the label moves 40 to the right and starts 90 units from the panel's left edge;
    // the icon ends at 74.
    toast->messageLabel =
        Label(rect->GetTransform(), "Label", {withImage ? 40.0f : 0.0f, 0}, {460, 60}, 28, {1, 1, 1, 1});
    // Without an icon messageImage stays unset, and PopupMessage::SetImage then returns at once.
    if (withImage) {
        auto* icon = Child(rect->GetTransform(), "Image");
        Place(icon, {0.0f, 0.5f}, {44, 0}, {60, 60});
        toast->messageImage = Fill(icon, {1, 1, 1, 1});
        toast->messageImage->raycastTarget = false;
    }
}

// The widget sits on a child of the canvas, and its background and content fade separately. The
// spinner belongs to the content, so it fades with it.
void BuildLoading() {
    GameObject* root = GameObject::Create("Canvas");
    ScreenCanvas(*root, 1000);
    auto* widgetRect = Child(root->GetTransform(), "LoadingWidget");
    Stretch(widgetRect);
    auto* widget = widgetRect->GetGameObject().AddComponent<LoadingWidget>();
    auto* back = Child(widgetRect->GetTransform(), "Background");
    Stretch(back);
    Fill(back, {0.02f, 0.02f, 0.05f, 1});
    widget->background = Element(back, UIComponent::AnimationType::FadeInOut, 0.25f);
    auto* content = Child(widgetRect->GetTransform(), "Content");
    Stretch(content);
    widget->content = Element(content, UIComponent::AnimationType::FadeInOut, 0.25f);
    auto* spinnerRect = Child(content->GetTransform(), "Spinner");
    // Anchored to the lower right corner: with its centre 100 units in and a size of 80, it keeps
    // 60 units clear of both edges.
    Place(spinnerRect, {1.0f, 0.0f}, {-100, 100}, {80, 80});
    Fill(spinnerRect, {0.9f, 0.9f, 0.9f, 1})->raycastTarget = false;
    spinnerRect->GetGameObject().AddComponent<LoadingSpinner>();
}

}  // namespace

namespace {

// The popups the program adds come after the confirmation popup.
struct ScenePopups {
    PopupDataAsset registry;
    // Marks that the built-in entry has been put in, so later calls leave the registry as the
    // program has since changed it.
    bool filled = false;
};

}  // namespace

// The registry lives in a slot of the engine and is filled on first use. The reference returned is
// to that stored object, so entries added through it are seen by later callers.
PopupDataAsset& SceneTemplates::Popups(engine::Engine& e) {
    ScenePopups& popups = e.Slot<ScenePopups>();
    if (!popups.filled) {
        popups.filled = true;
        popups.registry.popupsData[PopupType::Confirmation] = kConfirmationPopup;
        popups.registry.popupsData.OnBeforeSerialize();
    }
    return popups.registry;
}

void SceneTemplates::RegisterUiTemplates(engine::Engine& e) {
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        // A path that already has a template is skipped: an earlier registration wins, and calling
        // this method again does not replace the builders.
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    // The path is the same constant that Popups enters for PopupType::Confirmation.
    add(kConfirmationPopup, BuildConfirmation);
    add(PopupMessageService::kToastTemplate, [](GameObject& r) { BuildToast(r, false, false); });
    add(PopupMessageService::kDialogBoxTemplate, [](GameObject& r) { BuildToast(r, true, false); });
    add(PopupMessageService::kDialogBoxWithImageTemplate, [](GameObject& r) { BuildToast(r, true, true); });
    TooltipTemplates::Register(e);
    ObjectPickerTemplates::Register(e);
}

void SceneTemplates::BuildSplashScene() { BuildScene({0.05f, 0.05f, 0.1f, 1}, false); }
void SceneTemplates::BuildMainMenuScene() { BuildScene(kMainMenuBackground, true); }
// The content function may be null; the scene then has just its backdrop and the popup layer.
void SceneTemplates::BuildGameScene(void (*content)(Transform& canvas)) { BuildScene(kGameBackground, true, content); }
void SceneTemplates::BuildErrorScene() { BuildScene({0.3f, 0.05f, 0.05f, 1}, false); }
void SceneTemplates::BuildLoadingScene() { BuildLoading(); }
