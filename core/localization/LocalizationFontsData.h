#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/localization/FontConfiguration.h"

// The per-language fonts. Stored as JSON:
//   {"localizedFonts": {"EN": {"DefaultUI": {"fontAsset": "/path/font.ttf",
//     "materials": {"PrincipalColorStroke": {"name": "...", "shader": "...",
//                   "colors": {"_OutlineColor": "#000000"}, "floats": {"_OutlineWidth": 0.2}}}}}}}
struct LocalizationFontsData {
    LanguageFontDictionary localizedFonts;

    // Raises JsonReadError for a malformed document.
    static std::shared_ptr<LocalizationFontsData> Parse(std::string_view json);
};
