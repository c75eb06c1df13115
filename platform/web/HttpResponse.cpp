/*
 * Looks up response headers and maps failure kinds and status codes to short fixed texts. The
 * texts are string literals, so callers may keep the pointers and must not free them.
 */
#include "platform/web/HttpResponse.h"

#include <cctype>

namespace web {

// Compares names without regard to case and returns the first match, so later headers of the same
// name are not seen here. A missing header and one with an empty value both give an empty string.
std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) {
            // The casts are needed because tolower is undefined for negative char values.
            same =
                std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (same) return value;
    }
    return {};
}

const char* HttpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None:
            return "none";
        case HttpFailure::Connect:
            return "connect";
        case HttpFailure::TimedOut:
            return "time-out";
        case HttpFailure::TlsCertificate:
            return "certificate";
        case HttpFailure::TlsHostName:
            return "host name";
        case HttpFailure::TlsHandshake:
            return "handshake";
        case HttpFailure::Other:
            return "other";
    }
    // Having no default case lets compilers warn when a new enumerator is left out above.
    return "other";
}

// A time-out is not counted as a TLS failure, even if it struck during the handshake.
bool IsTlsFailure(HttpFailure failure) {
    return failure == HttpFailure::TlsCertificate || failure == HttpFailure::TlsHostName ||
           failure == HttpFailure::TlsHandshake;
}

const char* HttpReasonPhrase(long status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        // Empty, not null, because HttpClient::Finish assigns the result to a std::string.
        default:
            return "";
    }
}

}  // namespace web
