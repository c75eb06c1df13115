#pragma once
// The resolutions of the main display, from SDL's display modes.
#include <optional>
#include <vector>

namespace render {

struct ScreenResolution {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenResolution&) const = default;
};

// Every display mode of the main display, as SDL lists them; empty without a display.
std::vector<ScreenResolution> DisplayModes();
// The main display's desktop (system) resolution; none without a display.
std::optional<ScreenResolution> SystemResolution();

}  // namespace render
