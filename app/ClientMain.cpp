/*
 * Builds the client inside an engine and turns the run into an exit code. Boot goes from settings
 * to use: service settings, then drawing and sound, then scenes and hooks, then the director, and
 * last the load of the splash scene, which needs the earlier steps. Run adds the console and
 * script systems and loops until a quit. It then judges the outcome by the director's shared
 * screenshot flag and the engine's DrawFailure record.
 */
#include "app/ClientMain.h"

#include <SDL2/SDL.h>

#include "hud/HUDTemplates.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "app/ClientDirector.h"
#include "app/AppSession.h"
#include "app/ClientScenes.h"
#include "app/ClientServices.h"
#include "app/LoginWiring.h"
#include "app/ScriptChannel.h"
#include "core/App.h"
#include "core/AppWrapper.h"
#include "core/audio/AudioManager.h"
#include "online/ApiService.h"
#include "online/LiveService.h"
#include "platform/console/ConsoleInput.h"
#include "platform/input/SdlEventPump.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/render/Display.h"
#include "platform/render/DrawFailure.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"

engine::EngineConfig ClientMain::EngineConfigFor(const ClientOptions& options) {
    engine::EngineConfig config;
    config.developmentBuild = options.development;
    if (!options.dataDir.empty()) {
        std::error_code ec;
        // The overload with an error code does not throw, and the code is not examined: the
        // preferences path is set whether or not the directory could be made.
        std::filesystem::create_directories(options.dataDir, ec);
        config.preferencesPath = (std::filesystem::path(options.dataDir) / "preferences.sqlite").string();
    }
    return config;
}

ClientDirector* ClientMain::Boot(engine::Engine& e, const ClientOptions& options, bool render,
                                 std::function<double()> sinceStart) {
    ApiSettings& api = ApiService::Settings(e);
    // Written before any wiring below, so the services start from these values. Options that were
    // not given leave the existing settings alone.
    api.isInProd = !options.development;
    if (options.scheme) api.scheme = *options.scheme;
    if (options.domain) api.domainOverride = *options.domain;
    if (options.gateway) LiveService::Settings(e).gatewayOverride = *options.gateway;

    if (render) {
        // A window that cannot be drawn in, or a screenshot that cannot be drawn, ends the client
        // with a message saying what is missing: in a box over the desktop, and on the terminal.
        const bool windowed = !options.headless && render::Display::Available();
        const bool needsPixels = windowed || !options.screenshot.empty();
        // The failure is always printed, but it ends the client only if pixels matter. A headless
        // run without a screenshot has both flags false and carries on; a headless run with one
        // quits without a message box.
        render::DrawFailure::Of(e).handler = [&e, windowed, needsPixels](const std::string& message,
                                                                         const std::string& detail) {
            std::fprintf(stderr, "client: %s (%s)\n", message.c_str(), detail.c_str());
            std::fflush(stderr);
            if (!needsPixels) return;
            if (windowed) {
                std::string text = message + ".\n\n" + detail;
                // Capitalises the message for the box. The cast to unsigned char is needed because
                // toupper is undefined for negative char values.
                text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
                if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Moltrane cannot start", text.c_str(), nullptr) != 0)
                    std::fprintf(stderr, "client: no message box either: %s\n", SDL_GetError());
            }
            e.RequestQuit();
        };
        render::RenderSettings settings;
        settings.windowIfAvailable = !options.headless;
        settings.title = "Moltrane";
        ui::UISystem::Install(e, settings);
        // The window's events, or headless the events a script pushes, reach the input through SDL.
        if ((!options.headless && render::Display::Available()) || !options.scriptFile.empty())
            input::SdlEventPump::Install(e);
        if (!options.headless && render::Display::Available())
            HUDTemplates::Settings(e).touchControls = SDL_GetNumTouchDevices() > 0;
        // Without a sound output the manager keeps its silent device.
        if (auto device = audio::SdlMixerAudioDevice::Open(e.GetResources()))
            AudioManager::Instance()->SetDevice(std::shared_ptr<audio::AudioDevice>(std::move(device)));
    }

    // Scenes must be registered before the load at the end of this method. AppSession fills only
    // empty hooks, so any that ClientServices has set by then are kept.
    ClientScenes::Register(e);
    ClientServices::Wire(e);
    AppSession::Wire(e);
    LoginWiring::Wire(e);

    engine::GameObject* directorObject = e.CreateObject("ClientDirector");
    // The splash scene is loaded in Single mode, and later scenes replace it; the director has to
    // survive those loads to keep counting frames and watching scenes.
    directorObject->KeepAcrossSceneLoads();
    auto* director = directorObject->AddComponent<ClientDirector>();
    director->options = options;
    director->sinceStart = std::move(sinceStart);
    // With no scene named there is no moment to wait for, so the shot is taken as the engine
    // quits. With one named, the director's OnUpdate takes it.
    if (!options.screenshot.empty() && options.screenshotScene.empty()) {
        engine::Ref<ClientDirector> ref(director);
        e.AddQuittingListener([ref] {
            if (ClientDirector* d = ref.Get()) d->WriteScreenshot();
        });
    }

    auto load = e.LoadScene(App::kSplashScene, engine::LoadSceneMode::Single);
    load->OnCompleted([&e] {
        // A first scene registered elsewhere may lack the wrapper: the client still starts.
        if (!e.FindObjectOfType<AppWrapper>(true)) e.CreateObject("AppWrapper")->AddComponent<AppWrapper>();
    });
    return director;
}

int ClientMain::Run(const ClientOptions& options, std::function<double()> sinceStart) {
    engine::Engine e(EngineConfigFor(options));
    ClientDirector* director = Boot(e, options, true, std::move(sinceStart));
    std::shared_ptr<bool> written = director->screenshotWritten;
    // Headless or scripted, the console's lines come from standard input (unless the host bridge
    // reads it); in a window, also from its key.
    const bool linesFromStdin = (options.headless || !options.scriptFile.empty()) && !options.hostStdin;
    // Standard input may have only one reader, or the console and the host bridge would take each
    // other's lines. The console therefore gets -1, no descriptor, when the bridge reads it.
    e.AddSystem(std::make_shared<console::ConsoleInput>(linesFromStdin ? STDIN_FILENO : -1));
    if (!options.scriptFile.empty()) e.AddSystem(std::make_shared<ScriptChannel>(options.scriptFile));
    e.Run();
    const std::string& cannotDraw = render::DrawFailure::Of(e).message;
    // Tested before the draw failure, so a run that was asked for a screenshot and could not draw
    // returns 1, not 3. Code 3 is left for a windowed run without that problem, and a headless
    // draw failure with no screenshot requested still returns 0.
    if (!options.screenshot.empty() && !*written) {
        const std::string why =
            cannotDraw.empty() ? "" : ": " + cannotDraw + " (" + render::DrawFailure::Of(e).detail + ")";
        std::fprintf(stderr, "client: no screenshot was written%s\n", why.c_str());
        return 1;
    }
    if (!cannotDraw.empty() && !options.headless && render::Display::Available()) return 3;
    return 0;
}
