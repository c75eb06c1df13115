// Outside text through the formatting helpers: dates and ids from the backend, colours from game
// data, player text through the filter, and arbitrary composite templates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Censor.h"
#include "core/ColorManager.h"
#include "core/CompositeFormat.h"
#include "core/Formatter.h"
#include "core/IntExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Formatter::ISOToDateTime(text);
    } catch (const std::runtime_error&) {}
    (void)IntExtensions::ParseStringValue(text);
    try {
        (void)ColorManager::FromHex(std::string_view(text));
    } catch (const std::invalid_argument&) {}
    (void)Censor::Execute(std::string_view(text));
    try {
        (void)StringFormat(text, 1, -2.5, "x", 3u, 0.1f);
    } catch (const FormatError&) {}
    return 0;
}
