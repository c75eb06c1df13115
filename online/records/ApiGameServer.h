#pragma once
// A game server entry of the gateway (carries nothing the client reads).
struct ApiGameServer {
    template <class V, class Self>
    static void JsonFields(V&&, Self&) {}
};
