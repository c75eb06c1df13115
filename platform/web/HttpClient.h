#pragma once
// HTTP over libcurl's multi interface, driven by Poll() on the main thread: no thread of its
// own, callbacks run inside Poll(). TLS peer and host verification are always on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/web/HttpRequest.h"
#include "platform/web/HttpResponse.h"

namespace web {

// The kind of failure of a libcurl result code and its error text.
HttpFailure ClassifyCurlFailure(int curlCode, const std::string& message);

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();  // drops transfers in flight without calling back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; it makes progress on the next Poll(). Returns its handle (never 0).
    // A request that cannot even be set up (bad URL scheme, no memory) calls back from the next
    // Poll() with no answer.
    std::uint64_t Send(HttpRequest request, Callback callback);
    // One tick: moves every transfer on, then calls back the finished ones in completion order.
    // waitMs > 0 lets it wait that long for socket activity first (tests; the frame passes 0).
    void Poll(int waitMs = 0);
    std::size_t Pending() const { return transfers_.size(); }

    struct Transfer;  // one transfer in flight (defined in the source)

private:
    void Finish(Transfer& transfer, int curlCode);

    void* multi_ = nullptr;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace web
