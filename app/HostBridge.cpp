/*
 * Routes a named entry point with one text argument to the matching App method. CallLine splits a
 * text line and hands it to Call, which compares names exactly, case included. EntryPoints lists
 * the names separately from that chain, so a new entry needs a change in both.
 */
#include "app/HostBridge.h"

#include <charconv>

#include "core/App.h"

const std::vector<std::string>& HostBridge::EntryPoints() {
    static const std::vector<std::string> names{
        "SetUserData",        "SetBrowser",          "SetIsInDiscordEmbed",         "OnIapPurchased",
        "OnJoinWithPartyKey", "OnJoinWithShareCode", "OnDiscordAccessTokenUpdated", "OnDiscordNameUpdated"};
    return names;
}

engine::Status HostBridge::Call(App& app, std::string_view entry, const std::string& argument) {
    // This entry passes on App's own Status; the others report Ok once App has been called.
    if (entry == "SetUserData") return app.SetUserData(argument);
    if (entry == "SetBrowser") {
        app.SetBrowser(argument);
    } else if (entry == "SetIsInDiscordEmbed") {
        int value = 0;
        const char* end = argument.data() + argument.size();
        auto [ptr, ec] = std::from_chars(argument.data(), end, value);
        // ptr must reach the end, so "1x" fails although it starts with a number.
        if (argument.empty() || ec != std::errc() || ptr != end)
            return engine::Status::Fail("SetIsInDiscordEmbed takes a whole number");
        app.SetIsInDiscordEmbed(value);
    } else if (entry == "OnIapPurchased") {
        app.OnIapPurchased(argument);
    } else if (entry == "OnJoinWithPartyKey") {
        app.OnJoinWithPartyKey(argument);
    } else if (entry == "OnJoinWithShareCode") {
        app.OnJoinWithShareCode(argument);
    } else if (entry == "OnDiscordAccessTokenUpdated") {
        app.OnDiscordAccessTokenUpdated(argument);
    } else if (entry == "OnDiscordNameUpdated") {
        app.OnDiscordNameUpdated(argument);
    } else {
        return engine::Status::Fail("unknown host entry point " + std::string(entry));
    }
    return engine::Status::Ok();
}

engine::Status HostBridge::CallLine(App& app, std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // Only the first space splits, so "SetBrowser a b" gives the argument "a b". Without a space
    // the whole line is the entry and the argument is empty.
    const size_t space = line.find(' ');
    const std::string_view entry = line.substr(0, space);
    const std::string argument = space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
    return Call(app, entry, argument);
}
