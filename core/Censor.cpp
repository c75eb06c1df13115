/*
 * Both overloads end in the default profanity filter with both of its options on; an absent text
 * bypasses it.
 */
#include "core/Censor.h"

#include "platform/censor/ProfanityFilter.h"

std::string Censor::Execute(std::string_view text) {
    return censor::ProfanityFilter::Default().Filter(text, censor::FilterOptions{true, true});
}

std::optional<std::string> Censor::Execute(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return Execute(std::string_view(*text));
}
