#pragma once
// What came back for one request: either an answer (status line, headers, body) or none
// (connection failure, time-out, abort), with the transport's error text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace web {

// Why no answer came. The TLS kinds tell a certificate the client does not trust, a certificate
// for another host name, and a handshake that failed for any other reason.
enum class HttpFailure { None, Connect, TimedOut, TlsCertificate, TlsHostName, TlsHandshake, Other };

// "certificate", "host name", "handshake" for the TLS kinds; "connect", "time-out", "other" else.
const char* HttpFailureName(HttpFailure failure);
bool IsTlsFailure(HttpFailure failure);

struct HttpResponse {
    bool received = false;  // a status line arrived and the transfer completed
    bool timedOut = false;
    long status = 0;
    std::string reason;  // reason phrase; filled from the standard table when the server sent none
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;   // raw bytes
    std::string error;  // transport error when !received
    HttpFailure failure = HttpFailure::None;

    const std::string& Text() const { return body; }
    std::vector<std::uint8_t> Bytes() const { return {body.begin(), body.end()}; }
    // First header of that name (case-insensitive), empty when absent.
    std::string Header(const std::string& name) const;
    // 200-299 or 304.
    bool IsSuccess() const { return received && ((status >= 200 && status <= 299) || status == 304); }
};

// The standard reason phrase of a status code ("" for unknown codes).
const char* HttpReasonPhrase(long status);

}  // namespace web
