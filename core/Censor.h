#pragma once
// Masks profanity and web addresses in player text (chat, guest names).
#include <optional>
#include <string>
#include <string_view>

class Censor {
public:
    static std::string Execute(std::string_view text);
    static std::string Execute(const char* text) { return Execute(std::string_view(text ? text : "")); }
    static std::string Execute(const std::string& text) { return Execute(std::string_view(text)); }
    // A missing text stays missing.
    static std::optional<std::string> Execute(const std::optional<std::string>& text);
};
