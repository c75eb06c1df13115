#pragma once
// The application service's host flags as the screens read them: found, never created, so a
// screen never starts a session by asking.
class App;

struct AppFlags {
    static App* Running();
    static bool IsInDiscordEmbed();
    static bool IsInReelmoorClient();
};
