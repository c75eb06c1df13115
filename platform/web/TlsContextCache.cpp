/*
 * Hands out one shared client TLS context per CA file. The mutex covers only the map lookup; the
 * slow build runs outside it, while other callers for the same file wait on a shared future. A
 * failed build is stored too, so later calls get the same error without another try.
 */
#include "platform/web/TlsContextCache.h"

#include <utility>

#include <boost/asio/ssl/context.hpp>

namespace web {

TlsContextCache& TlsContextCache::Shared() {
    static TlsContextCache cache;
    return cache;
}

TlsClientContext TlsContextCache::Get(const std::string& caFile) {
    std::promise<TlsClientContext> promise;
    std::shared_future<TlsClientContext> future;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = contexts_.find(caFile);
        if (it != contexts_.end()) {
            future = it->second;
        } else {
            // Storing the future before unlocking claims the build, so a second caller finds the
            // entry and does not build again.
            contexts_.emplace(caFile, promise.get_future().share());
            ++builds_;
        }
    }
    // Valid only if an entry was found; the caller that claimed the build goes on.
    if (future.valid()) return future.get();
    TlsClientContext built = Build(caFile);
    promise.set_value(built);
    return built;
}

int TlsContextCache::Builds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return builds_;
}

TlsClientContext TlsContextCache::Build(const std::string& caFile) {
    namespace ssl = boost::asio::ssl;
    TlsClientContext out;
    std::shared_ptr<ssl::context> context;
    try {
        context = std::make_shared<ssl::context>(ssl::context::tls_client);
    } catch (const std::exception& e) {
        out.error = std::string("cannot create a TLS context: ") + e.what();
        return out;
    }
    boost::system::error_code ec;
    context->set_default_verify_paths(ec);
    if (!caFile.empty()) {
        context->load_verify_file(caFile, ec);
        if (ec) {
            out.error = "cannot load CA file: " + ec.message();
            return out;
        }
    }
    // Set last, so the early returns leave a null context with the reason in error.
    out.context = std::move(context);
    return out;
}

}  // namespace web
