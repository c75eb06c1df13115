/*
 * Works out the device's language and platform: the language from locale environment variables at
 * run time, the platform from predefined compiler macros at build time.
 */
#include "online/ApiSettings.h"

#include <cstdlib>
#include <string_view>

std::string ApiSettings::DetectSystemLanguage() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string_view locale;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Two letters are enough: "pt_BR.UTF-8" gives "pt" and so "Portuguese". An unset locale or "C"
    // matches nothing below and ends in the empty result.
    auto code = locale.substr(0, 2);
    if (code == "en") return "English";
    if (code == "pt") return "Portuguese";
    if (code == "es") return "Spanish";
    if (code == "ko") return "Korean";
    if (code == "fr") return "French";
    if (code == "de") return "German";
    return {};
}

std::string ApiSettings::DetectPlatform() {
#if defined(__ANDROID__)
    return "android";
#elif defined(__EMSCRIPTEN__)
    return "web";
#elif defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "osx";
#elif defined(__linux__)
    return "linux";
#else
    return "unknown";
#endif
}
