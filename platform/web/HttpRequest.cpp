/*
 * Collects a request's content and decides how its form travels: one long value moves the whole
 * form to multipart.
 */
#include "platform/web/HttpRequest.h"

#include "platform/web/HttpEscape.h"

namespace web {

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Delete:
            return "DELETE";
    }
    // Reached only by a value outside the enum.
    return "GET";
}

void HttpRequest::AddField(std::string name, std::string value) {
    formFields.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::SetRawBody(std::string body, std::string contentType) {
    rawBody = std::move(body);
    rawContentType = std::move(contentType);
}

bool HttpRequest::UsesMultipart() const {
    // Only the length of single values counts, not names or the total: 256 bytes stay URL-encoded,
    // 257 switch.
    for (const auto& field : formFields) {
        if (field.second.size() > kMultipartThreshold) return true;
    }
    return false;
}

std::string HttpRequest::EncodedForm() const {
    std::string out;
    for (const auto& [name, value] : formFields) {
        // Repeated names are kept, in order.
        if (!out.empty()) out += '&';
        out += FormEscape(name);
        out += '=';
        out += FormEscape(value);
    }
    return out;
}

}  // namespace web
