#pragma once
// One HTTP request as handed to HttpClient: method, absolute URL, and either HTML form fields
// or a raw body with its content type.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace web {

enum class HttpMethod { Get, Post, Delete };

const char* HttpMethodName(HttpMethod method);

struct HttpRequest {
    // A form whose every value is at most this long goes URL-encoded; a longer one goes multipart.
    static constexpr std::size_t kMultipartThreshold = 256;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Form fields in order; sent as the body of a POST (or DELETE).
    std::vector<std::pair<std::string, std::string>> formFields;
    // A raw body replaces the form; contentType becomes its Content-Type header.
    std::optional<std::string> rawBody;
    std::string rawContentType;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
    // Larger answers are cut off and reported as failed transfers.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
    // Called from HttpClient::Poll as the body arrives: bytes so far and the length the answer
    // announced (0 when it announced none).
    std::function<void(std::uint64_t received, std::uint64_t expected)> onProgress;

    void AddField(std::string name, std::string value);
    void SetRawBody(std::string body, std::string contentType);
    bool HasForm() const { return !formFields.empty(); }
    bool UsesMultipart() const;
    // The URL-encoded form body ("a=1&b=x%20y").
    std::string EncodedForm() const;
};

}  // namespace web
