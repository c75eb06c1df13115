#pragma once

#include <string>

#include "core/GameEvent.h"

// The interface language was chosen.
struct LocalizationLanguageChangeEvent : GameEvent {
    std::string languageName;  // the language code
};
