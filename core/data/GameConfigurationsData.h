/*
 * Describes the choices a lobby offers as one list per mode, where each entry pairs a setting with
 * its options. Both structs name their JSON keys through JsonFields.
 */
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/GameRunnerConfiguration.h"

// One lobby setting: the options, label to value, in document order.
struct GameConfigurationData {
    GameRunnerConfiguration type = GameRunnerConfiguration::Mode;
    // ordered_json keeps insertion order, while plain nlohmann::json sorts keys as text: "5", "10"
    // would become "10", "5". It starts as an empty object, not null.
    nlohmann::ordered_json options = nlohmann::ordered_json::object();

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("type", s.type);
        v("options", s.options);
    }
};

// The lobby settings offered per mode.
struct GameConfigurationsData {
    std::vector<GameConfigurationData> wereWolfSettings;
    std::vector<GameConfigurationData> hideAndSeekSettings;
    std::vector<GameConfigurationData> hangoutSettings;
    std::vector<GameConfigurationData> fishingSettings;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("wereWolfSettings", s.wereWolfSettings);
        v("hideAndSeekSettings", s.hideAndSeekSettings);
        v("hangoutSettings", s.hangoutSettings);
        v("fishingSettings", s.fishingSettings);
    }
};
