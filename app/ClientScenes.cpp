#include "app/ClientScenes.h"

#include "app/PlaceholderScreens.h"
#include "characters/CharacterTemplates.h"
#include "core/App.h"
#include "core/AppWrapper.h"
#include "online/ServerInvitationHandler.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ClientSceneTemplates.h"

namespace {

ui::RectTransform* Stretch(engine::GameObject& go) {
  auto* rect = go.AddComponent<ui::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return rect;
}

void BuildScreen(PlaceholderScreen::Kind kind, engine::Color background, int sortingOrder) {
  engine::GameObject* root = engine::GameObject::Create("Canvas", nullptr);
  root->AddComponent<ui::RectTransform>();
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingOrder = sortingOrder;

  engine::GameObject* back = engine::GameObject::Create("Background", &root->GetTransform());
  Stretch(*back);
  back->AddComponent<ui::Image>()->color = background;

  engine::GameObject* labelObject = engine::GameObject::Create("Label", &root->GetTransform());
  Stretch(*labelObject);
  auto* label = labelObject->AddComponent<ui::Text>();
  label->fontSize = 48;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->color = engine::Color::White();

  auto* screen = root->AddComponent<PlaceholderScreen>();
  screen->kind = kind;
  screen->label = engine::Ref<ui::Text>(label);
  label->SetText(screen->Describe());
}

void RegisterIfMissing(engine::Engine& e, const char* name, engine::Engine::SceneBuilder builder) {
  if (!e.HasScene(name)) e.RegisterScene(name, std::move(builder));
}

}  // namespace

void ClientScenes::Register(engine::Engine& e) {
  RegisterIfMissing(e, App::kSplashScene, [](engine::Scene&) {
    engine::GameObject::Create("AppWrapper", nullptr)->AddComponent<AppWrapper>();
    BuildScreen(PlaceholderScreen::Kind::Splash, engine::Color{0.08f, 0.09f, 0.14f, 1}, 0);
  });
  RegisterIfMissing(e, kLoadingScene, [](engine::Scene&) {
    BuildScreen(PlaceholderScreen::Kind::Loading, engine::Color{0.05f, 0.05f, 0.08f, 1}, 100);
  });
  RegisterIfMissing(e, App::kMainMenuScene, [](engine::Scene&) {
    BuildScreen(PlaceholderScreen::Kind::MainMenu, engine::Color{0.12f, 0.22f, 0.35f, 1}, 0);
    engine::GameObject::Create("ServerInvitationHandler", nullptr)->AddComponent<ServerInvitationHandler>();
  });
  RegisterIfMissing(e, App::kErrorScene, [](engine::Scene&) {
    BuildScreen(PlaceholderScreen::Kind::Error, engine::Color{0.35f, 0.08f, 0.08f, 1}, 0);
  });
  // What the client has no screen of its own for yet ("GameScene", the popup and toast
  // templates) comes from the UI framework's templates.
  ClientSceneTemplates::Register(e);
  CharacterTemplates::Register(e);
  if (!e.HasTemplate(App::kConsoleResource)) {
    // The console's commands and open state live in the engine's DeveloperConsole.
    e.RegisterTemplate(App::kConsoleResource, [](engine::GameObject&) {
      console::DeveloperConsole::Of(engine::Engine::Current());
    });
  }
  if (!e.HasTemplate(App::kProfanityFilterResource)) {
    // The filter itself is censor::ProfanityFilter behind Censor; this object is its holder.
    e.RegisterTemplate(App::kProfanityFilterResource, [](engine::GameObject&) {});
  }
}
