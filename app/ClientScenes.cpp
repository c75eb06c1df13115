#include "app/ClientScenes.h"

#include "app/ConsoleView.h"

#include "characters/CharacterTemplates.h"
#include "core/App.h"
#include "core/AppWrapper.h"
#include "fishing/FishingWorldTemplates.h"
#include "match/MatchConsoleCommands.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "frontend/FrontendTemplates.h"
#include "app/ClientSceneTemplates.h"

namespace {

void RegisterIfMissing(engine::Engine& e, const char* name, engine::Engine::SceneBuilder builder) {
    if (!e.HasScene(name)) e.RegisterScene(name, std::move(builder));
}

}  // namespace

void ClientScenes::Register(engine::Engine& e) {
    RegisterIfMissing(e, App::kSplashScene, [](engine::Scene&) {
        engine::GameObject::Create("AppWrapper", nullptr)->AddComponent<AppWrapper>();
        ClientSceneTemplates::BuildSplashScene();
    });
    FrontendTemplates::Register(e);
    // "GameScene", the loading scene and the generic popup and toast templates.
    ClientSceneTemplates::Register(e);
    CharacterTemplates::Register(e);
    FishingWorldTemplates::Register(e);
    if (!e.HasTemplate(App::kConsoleResource)) {
        // The console's commands and open state live in the engine's DeveloperConsole.
        e.RegisterTemplate(App::kConsoleResource, [](engine::GameObject& g) {
            // Created only outside production; the match client's commands come with it.
            MatchConsoleCommands::Register(engine::Engine::Current(), false);
            ConsoleView::Build(g);
        });
    }
    if (!e.HasTemplate(App::kProfanityFilterResource)) {
        // The filter itself is censor::ProfanityFilter behind Censor; this object is its holder.
        e.RegisterTemplate(App::kProfanityFilterResource, [](engine::GameObject&) {});
    }
}
