/*
 * Turns a region into the text used in messages. A value outside the enum, such as 9, comes back
 * as its number, "9", so the result is never empty.
 */
#include "online/ZeltPingerSdk/PingerRegion.h"

namespace ZeltPingerSdk {

std::string PingerRegionName(PingerRegion region) {
    switch (region) {
        case PingerRegion::USWest:
            return "USWest";
        case PingerRegion::USCentral:
            return "USCentral";
        case PingerRegion::USEast:
            return "USEast";
        case PingerRegion::Asia:
            return "Asia";
        case PingerRegion::Europe:
            return "Europe";
        case PingerRegion::Oceania:
            return "Oceania";
    }
    return std::to_string(static_cast<int>(region));
}

}  // namespace ZeltPingerSdk
