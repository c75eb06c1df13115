/*
 * Runs HTTP transfers on one curl multi handle. Send configures an easy handle whose callbacks
 * point at its Transfer and stores that Transfer under its id. Poll drives curl, during which
 * OnHeader and OnBody fill the response; Finish then settles the outcome, and Poll hands it to the
 * caller's callback. Requests that fail during setup wait in the same map, so their callers also
 * hear back from Poll and not from inside Send.
 */
#include "platform/web/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>
#include <vector>

namespace web {

// Curl keeps raw pointers to this object, its error buffer and its body text, so it must stay at
// one address until the easy handle is gone. That is why the map holds it by unique_ptr.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    // Curl does not copy the data given as CURLOPT_POSTFIELDS, so the text must live as long as
    // the transfer.
    std::string postBody;
    std::size_t maxBodyBytes = 0;
    bool overflow = false;
    bool setupFailed = false;
    bool sawStatusLine = false;
    HttpResponse response;
    Callback callback;
    std::function<void(std::uint64_t, std::uint64_t)> progress;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the mime data and the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// Several clients may be created, but curl's global setup is run once for the whole process.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    size_t n = size * count;
    // The limit itself is allowed: with a limit of 10 and 8 bytes held, 2 more fit and 3 abort the
    // transfer. The flag lets Finish tell this abort from other write errors.
    if (t->response.body.size() + n > t->maxBodyBytes) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    if (t->progress) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
        t->progress(t->response.body.size(), length > 0 ? static_cast<std::uint64_t>(length) : 0);
    }
    return n;
}

// Receives one header line at a time, not null-terminated. Returning n even for lines it ignores
// matters, because any other count makes curl abort.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    line = Trim(line);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a 100 Continue or similar) starts the header list again.
        t->sawStatusLine = true;
        t->response.headers.clear();
        t->response.reason.clear();
        // "HTTP/1.1 404 Not Found" gives the reason "Not Found"; "HTTP/2 200" has no second blank,
        // so the reason stays empty and Finish supplies one.
        auto sp1 = line.find(' ');
        if (sp1 != std::string_view::npos) {
            auto rest = line.substr(sp1 + 1);
            auto sp2 = rest.find(' ');
            if (sp2 != std::string_view::npos) t->response.reason = std::string(Trim(rest.substr(sp2 + 1)));
        }
        return n;
    }
    // Splits at the first colon, so "X: a:b" keeps the value "a:b". The blank line that ends the
    // headers has no colon and is skipped.
    auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        t->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                         std::string(Trim(line.substr(colon + 1))));
    }
    return n;
}

bool Ok(CURLcode code) { return code == CURLE_OK; }

bool Mentions(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}  // namespace

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
}

// Easy handles must leave the multi handle before they are cleaned up, and the multi handle is
// cleaned up last. Transfers that failed in setup were never added, so they are not removed.
HttpClient::~HttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [id, t] : transfers_) {
        if (t->easy && !t->setupFailed && multi) curl_multi_remove_handle(multi, t->easy);
    }
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
}

// Takes a plain int so that the header need not include curl. The message matters only for failed
// peer verification, where the code alone cannot separate a wrong host name from a bad
// certificate.
HttpFailure ClassifyCurlFailure(int curlCode, const std::string& message) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_OK:
            return HttpFailure::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_PEER_FAILED_VERIFICATION:
            // OpenSSL reports a name mismatch under the same code as an untrusted chain.
            if (Mentions(message, "subject name") || Mentions(message, "host name") || Mentions(message, "hostname"))
                return HttpFailure::TlsHostName;
            return HttpFailure::TlsCertificate;
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
            return HttpFailure::TlsCertificate;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CLIENTCERT:
            return HttpFailure::TlsHandshake;
        default:
            return HttpFailure::Other;
    }
}

// Gives out an id and stores the transfer even when setup fails; the error then travels through
// the next Poll. The request is taken by value, so its strings can be moved into the transfer.
std::uint64_t HttpClient::Send(HttpRequest request, Callback callback) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = nextId_++;
    t.callback = std::move(callback);
    t.maxBodyBytes = request.maxBodyBytes;
    t.progress = std::move(request.onProgress);
    t.easy = curl_easy_init();
    auto* multi = static_cast<CURLM*>(multi_);

    bool ok = t.easy != nullptr && multi != nullptr;
    // Does nothing once a step has failed, so the options below need no checks of their own and ok
    // is tested once at the end.
    auto set = [&](auto option, auto value) {
        if (ok) ok = Ok(curl_easy_setopt(t.easy, option, value));
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
    set(CURLOPT_ERRORBUFFER, t.errorBuffer);

    bool hasBody = request.rawBody.has_value() || request.HasForm();
    if (request.method == HttpMethod::Post) {
        set(CURLOPT_POST, 1L);
    } else if (request.method == HttpMethod::Delete) {
        set(CURLOPT_CUSTOMREQUEST, "DELETE");
        // The POST option makes curl send a body, while the custom method name keeps DELETE on the
        // request line.
        if (hasBody) set(CURLOPT_POST, 1L);
    } else {
        set(CURLOPT_HTTPGET, 1L);
        // A GET drops any form fields or raw body set on the request.
        hasBody = false;
    }

    // A raw body wins over form fields when both are present.
    if (hasBody && request.rawBody) {
        t.postBody = std::move(*request.rawBody);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        set(CURLOPT_POSTFIELDS, t.postBody.c_str());
        std::string header = "Content-Type: " + request.rawContentType;
        t.headers = curl_slist_append(t.headers, header.c_str());
        // curl_slist_append returns null when it runs out of memory.
        ok = ok && t.headers != nullptr;
        set(CURLOPT_HTTPHEADER, t.headers);
    } else if (hasBody && request.UsesMultipart()) {
        t.mime = ok ? curl_mime_init(t.easy) : nullptr;
        ok = ok && t.mime != nullptr;
        // Curl copies each name and value into the part, so the request may go away when Send
        // returns.
        for (const auto& [name, value] : request.formFields) {
            if (!ok) break;
            curl_mimepart* part = curl_mime_addpart(t.mime);
            ok = part != nullptr && Ok(curl_mime_name(part, name.c_str())) &&
                 Ok(curl_mime_data(part, value.data(), value.size()));
        }
        set(CURLOPT_MIMEPOST, t.mime);
    } else if (hasBody) {
        t.postBody = request.EncodedForm();
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        set(CURLOPT_POSTFIELDS, t.postBody.c_str());
    } else if (request.method == HttpMethod::Post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        set(CURLOPT_POSTFIELDS, "");
        // No body, so no form content type either.
        t.headers = curl_slist_append(t.headers, "Content-Type:");
        ok = ok && t.headers != nullptr;
        set(CURLOPT_HTTPHEADER, t.headers);
    }

    // Adding the handle comes after all options are set; the transfer itself moves only when Poll
    // runs curl.
    if (ok) ok = curl_multi_add_handle(multi, t.easy) == CURLM_OK;
    if (!ok) {
        t.setupFailed = true;
        t.response.error = "Unable to set up the request";
    }
    std::uint64_t id = t.id;
    transfers_.emplace(id, std::move(transfer));
    return id;
}

// Success needs both a clean curl result and a status line, so a 404 still counts as received. On
// failure the partial body and headers are dropped, so a caller never sees a truncated answer.
void HttpClient::Finish(Transfer& t, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK && t.sawStatusLine) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.received = true;
        t.response.status = status;
        if (t.response.reason.empty()) t.response.reason = HttpReasonPhrase(status);
        return;
    }
    t.response.received = false;
    t.response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    t.response.failure = ClassifyCurlFailure(code, t.errorBuffer);
    // Checked first because curl knows the abort from OnBody only as a write error, which would
    // hide the real reason.
    if (t.overflow) {
        t.response.error = "Answer larger than the limit";
    } else if (t.errorBuffer[0] != '\0') {
        t.response.error = t.errorBuffer;
    } else {
        t.response.error = curl_easy_strerror(code);
    }
    t.response.status = 0;
    t.response.body.clear();
    t.response.headers.clear();
}

void HttpClient::Poll(int waitMs) {
    auto* multi = static_cast<CURLM*>(multi_);
    // Owns the finished transfers while their callbacks run. They have already left the map, so
    // Pending no longer counts them and a callback that calls Send cannot disturb a loop over
    // transfers_.
    std::vector<std::unique_ptr<Transfer>> done;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        // The multi handle never got these transfers, so curl would never report them as done.
        if (it->second->setupFailed) {
            done.push_back(std::move(it->second));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    if (multi && !transfers_.empty()) {
        if (waitMs > 0) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Handle and result are copied out now because curl_multi_remove_handle invalidates
            // the message.
            CURL* easy = msg->easy_handle;
            int result = msg->data.result;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [easy](const auto& entry) { return entry.second->easy == easy; });
            curl_multi_remove_handle(multi, easy);
            if (it == transfers_.end()) continue;
            Finish(*it->second, result);
            done.push_back(std::move(it->second));
            transfers_.erase(it);
        }
    }
    // Callbacks last, so that they may send new requests.
    for (auto& t : done) {
        // The response belongs to the transfer, which is destroyed when Poll returns; a callback
        // must copy what it wants to keep.
        if (t->callback) t->callback(t->response);
    }
}

}  // namespace web
