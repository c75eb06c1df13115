#pragma once
// The answer envelope: every backend answer carries `status`, "success" for a success.
#include <string>

struct ApiResponse {
    std::string status{};

    bool IsSuccess() const { return status == "success"; }

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("status", s.status);
    }
};

// Base of the typed answers.
struct ApiSuccessResponse : ApiResponse {};

// A refusal: `message` is the text handed to the caller.
struct ApiErrorResponse : ApiResponse {
    std::string message{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        ApiResponse::JsonFields(v, s);
        v("message", s.message);
    }
};

// Base of JSON request bodies.
struct ApiRequest {
    template <class V, class Self>
    static void JsonFields(V&&, Self&) {}
};
