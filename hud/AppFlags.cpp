/*
 * Looks up the running App afresh on each query and passes the question on; with no engine or no
 * App, both flags read false.
 */
#include "hud/AppFlags.h"

#include "core/App.h"
#include "platform/engine/Engine.h"

App* AppFlags::Running() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindObjectOfType<App>(true) : nullptr;
}

bool AppFlags::IsInDiscordEmbed() {
    App* app = Running();
    return app && app->IsInDiscordEmbed();
}

bool AppFlags::IsInReelmoorClient() {
    App* app = Running();
    return app && app->IsInReelmoorClient();
}
