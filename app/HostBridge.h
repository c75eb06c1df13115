#pragma once
// The host's transport into the application service: an entry point named by the host with one
// text argument, as a web page or an embedding host addresses the client.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"

class App;

class HostBridge {
public:
    // The entry points in the order the host may call them.
    static const std::vector<std::string>& EntryPoints();
    // Calls `entry` with `argument`; fails on an unknown entry or an unusable argument.
    static engine::Status Call(App& app, std::string_view entry, const std::string& argument);
    // "Entry argument" (the rest of the line, possibly empty) -> Call.
    static engine::Status CallLine(App& app, std::string_view line);
};
