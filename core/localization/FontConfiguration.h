#pragma once

#include <memory>
#include <string>

#include "core/localization/FontMaterialType.h"
#include "core/localization/FontTargetType.h"
#include "core/serialization/SerializedDictionary.h"
#include "platform/render/Material.h"

class FontMaterialDictionary : public SerializedDictionary<FontMaterialType, std::shared_ptr<render::Material>> {};

// A font of a language (a font file of the text component) with its materials.
struct FontConfiguration {
    std::string fontAsset;  // font file path; empty: not set
    FontMaterialDictionary materials;
};

class FontTargetDataDictionary : public SerializedDictionary<FontTargetType, FontConfiguration> {};

// Language code to that language's fonts.
class LanguageFontDictionary : public SerializedDictionary<std::string, FontTargetDataDictionary> {};

// The answer of a font lookup.
struct FontMaterialPair {
    std::string font;  // empty: not set
    std::shared_ptr<render::Material> material;
};

// A font record of the same kind that nothing fills.
struct FontData {
    std::string uIFont;
    std::string worldFont;
    std::shared_ptr<render::Material> material;
};
