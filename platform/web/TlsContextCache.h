#pragma once
// The client TLS contexts of the process: one per extra CA file ("" = the system trust store
// alone), each built once and shared by every secure connection. Building one loads the system
// store (tens to hundreds of milliseconds), so Get is called off the I/O thread.
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace boost::asio::ssl {
class context;
}

namespace web {

struct TlsClientContext {
    std::shared_ptr<boost::asio::ssl::context> context;  // null when it could not be built
    std::string error;
};

class TlsContextCache {
public:
    static TlsContextCache& Shared();

    // The context for caFile; the first call for a file builds it, calls made meanwhile wait for it.
    TlsClientContext Get(const std::string& caFile);
    // How many contexts were built so far.
    int Builds() const;

private:
    static TlsClientContext Build(const std::string& caFile);

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_future<TlsClientContext>> contexts_;
    int builds_ = 0;
};

}  // namespace web
