#pragma once
// The error a backend operation hands to its error callback: only a message, the text to show.
// A leading number in it is the HTTP status ("401: Unauthorized").
#include <string>

struct ApiError {
    std::string message;

    const std::string& Message() const { return message; }
};
