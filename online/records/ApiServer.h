/*
 * Carries the addresses, port and session id of a match server. A default record has empty
 * addresses and port 0, so it names no server that can be reached.
 */
#pragma once
// The match server to connect to.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiServer {
    std::string version{};
    std::string hostname{};
    std::string ipv4{};
    std::string ipv6{};
    int32_t port = 0;
    std::string sessionId{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("version", s.version);
        v("hostname", s.hostname);
        v("ipv4", s.ipv4);
        v("ipv6", s.ipv6);
        v("port", s.port);
        v("sessionId", s.sessionId);
    }
};
