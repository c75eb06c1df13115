#pragma once
// Settings of the REST client, taken by ApiService when it initialises. Set them on the engine
// before the service is first used: ApiService::Settings(engine).scheme = "http";
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Code to display name, in display order (the settings screens pick entries by position).
using ApiOrderedTable = std::vector<std::pair<std::string, std::string>>;

struct ApiSettings {
    std::string scheme = "https";
    std::string productionDomain = "api.moltrane.example";
    std::string developmentDomain = "dev-api.moltrane.example";
    // When set, used instead of the production or development host (loopback stand-ins).
    std::optional<std::string> domainOverride;
    bool isInProd = true;
    std::string appVersion = "1.0.0";
    // The run-time platform name; detected when not set ("linux", "windows", "osx", ...).
    std::optional<std::string> platform;
    // The device's system language by English name ("Portuguese"); read from the locale when not set.
    std::optional<std::string> systemLanguage;

    std::string region = "USEast";
    std::string language = "EN";
    std::string translationLanguage = "EN";

    ApiOrderedTable supportedRegions{{"USEast", "US East"}, {"Europe", "Europe"}, {"Asia", "Asia"}};
    ApiOrderedTable supportedLanguages{{"EN", "English"}, {"PT", "Portuguese"}};
    ApiOrderedTable supportedTranslations{{"EN", "English"}, {"PT", "Portuguese"}, {"ES", "Spanish"}, {"KO", "Korean"}};
    // Device language to translation code.
    ApiOrderedTable languageMapping{{"English", "EN"}, {"Portuguese", "PT"}, {"Spanish", "ES"}, {"Korean", "KO"}};

    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds requestTimeout{30000};

    // The device language from the locale environment (LC_ALL, LC_MESSAGES, LANG), by English
    // name; empty when unknown.
    static std::string DetectSystemLanguage();
    static std::string DetectPlatform();
};
