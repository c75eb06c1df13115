#pragma once
// Regions the pinger can measure.
#include <string>

namespace ZeltPingerSdk {

enum class PingerRegion { USWest = 0, USCentral = 1, USEast = 2, Asia = 3, Europe = 4, Oceania = 5 };

// "USWest", "USEast", ...
std::string PingerRegionName(PingerRegion region);

}  // namespace ZeltPingerSdk
