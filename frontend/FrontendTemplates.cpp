#include "frontend/FrontendTemplates.h"

#include <string>

#include "core/EventManager.h"
#include "frontend/ErrorWidget.h"
#include "frontend/FrontendPopups.h"
#include "frontend/FrontendTemplateKit.h"
#include "frontend/HowToPlayPopup.h"
#include "frontend/MainMenuLayout.h"
#include "platform/engine/Scene.h"
#include "ui/ClientSceneTemplates.h"
#include "ui/PopupEvents.h"

using engine::GameObject;
using engine::Transform;
using K = FrontendTemplateKit;

namespace {

GameObject* SceneCanvas(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->Name() == "Canvas") return root;
    return nullptr;
}

template <class P>
P* ClosablePopup(GameObject& root, engine::Vector2 size, const char* titleKey, const char* bodyKey) {
    auto* popup = root.AddComponent<P>();
    Transform& panel = K::PopupFrame(root, *popup, size, titleKey);
    if (bodyKey) {
        ui::Text* body = K::TranslatedLabel(panel, "Description", {0, 10}, {size.x - 60, size.y - 220}, 28, K::kInk,
                                            bodyKey);
        body->alignment = ui::TextAnchor::MiddleCenter;
    }
    engine::Ref<P> self(popup);
    K::Button(panel, "CloseButton", {0.5f, 0}, {0, 60}, {240, 70}, K::kNeutral, "ok", [self] {
        if (P* p = self.Get()) p->Hide(false);
    });
    return popup;
}

void OpenPopup(PopupType type) {
    ShowPopupEvent e;
    e.popupType = type;
    RaiseEvent(e);
}

void BuildGuestActions(GameObject& root) {
    auto* popup = ClosablePopup<GuestActionsPopup>(root, {640, 460}, "guest_actions_title", nullptr);
    Transform& panel = *root.GetTransform().Find("Content");
    engine::Ref<GuestActionsPopup> self(popup);
    auto then = [self](PopupType type) {
        return [self, type] {
            if (GuestActionsPopup* p = self.Get()) p->Hide(false);
            OpenPopup(type);
        };
    };
    K::Button(panel, "LoginButton", {0.5f, 0.5f}, {0, 90}, {420, 70}, K::kAction, "login", then(PopupType::Login));
    K::Button(panel, "NameButton", {0.5f, 0.5f}, {0, 5}, {420, 70}, K::kNeutral, "choose_name",
              then(PopupType::FriendCodeChooser));
    K::Button(panel, "AvatarButton", {0.5f, 0.5f}, {0, -80}, {420, 70}, K::kNeutral, "choose_avatar",
              then(PopupType::ProfileAvatarChooser));
}

}  // namespace

void FrontendTemplates::AddTo(PopupDataAsset& registry) {
    auto add = [&registry](PopupType type, const char* path) {
        if (!registry.popupsData.count(type)) registry.popupsData[type] = path;
    };
    add(PopupType::AlphaTest, kAlphaTestPopup);
    add(PopupType::GuestActions, kGuestActionsPopup);
    add(PopupType::HowToPlay, kHowToPlayPopup);
}

void FrontendTemplates::BuildMainMenuScene(engine::Scene& scene) {
    ClientSceneTemplates::BuildMainMenuScene();
    GameObject* canvas = SceneCanvas(scene);
    if (!canvas) return;
    MainMenuLayout::BuildMenu(canvas->GetTransform());
    if (Transform* popups = canvas->GetTransform().Find("Popups")) popups->SetAsLastSibling();
}

void FrontendTemplates::BuildErrorScene(engine::Scene& scene) {
    ClientSceneTemplates::BuildErrorScene();
    GameObject* canvas = SceneCanvas(scene);
    if (!canvas) return;
    auto* rt = K::Child(canvas->GetTransform(), "ErrorWidget");
    K::Stretch(rt);
    auto* widget = rt->GetGameObject().AddComponent<ErrorWidget>();
    widget->startVisible = true;
    ui::Text* label = K::Label(rt->GetTransform(), "Content", {0, 80}, {1200, 400}, 56, K::kWhite);
    widget->contentLabel = label;
    engine::Ref<ErrorWidget> self(widget);
    K::Button(rt->GetTransform(), "QuitButton", {0.5f, 0.5f}, {0, -240}, {320, 90}, K::kDanger, "quit", [self] {
        if (ErrorWidget* w = self.Get()) w->OnTriggerClick();
    });
}

void FrontendTemplates::Register(engine::Engine& e) {
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    add(kAlphaTestPopup, [](GameObject& r) { ClosablePopup<AlphaTestPopup>(r, {720, 420}, "alpha_test_title", "alpha_test_text"); });
    add(kGuestActionsPopup, BuildGuestActions);
    add(kHowToPlayPopup, [](GameObject& r) { ClosablePopup<HowToPlayPopup>(r, {900, 600}, "how_to_play", "how_to_play_text"); });
    auto scene = [&e](const char* name, void (*build)(engine::Scene&)) {
        if (!e.HasScene(name)) e.RegisterScene(name, build);
    };
    scene(ClientSceneTemplates::kMainMenuScene, BuildMainMenuScene);
    scene(ClientSceneTemplates::kErrorScene, BuildErrorScene);
}
