#include "core/data/DataEngineTypes.h"

#include <stdexcept>

#include "core/ColorManager.h"

// A code that cannot be read gives white, so a bad colour in the game data tints nothing instead
// of failing where it is drawn.
engine::Color DataHexColor(std::string_view code) {
    try {
        return ColorManager::FromHex(code);
    } catch (const std::exception&) {
        return engine::Color::White();
    }
}
