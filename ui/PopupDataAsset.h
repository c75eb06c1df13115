#pragma once
// The popup registry: popup type -> resource path of the popup's template (a UIPopup object).
// An empty path is an entry without template.
#include <string>

#include "core/serialization/SerializedDictionary.h"
#include "ui/PopupType.h"

using PopupDataDictionary = SerializedDictionary<PopupType, std::string>;

struct PopupDataAsset {
    PopupDataDictionary popupsData;
};
