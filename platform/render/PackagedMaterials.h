#pragma once
// The materials the resources package: "Materials/<Name>" is the file Materials/<Name>.json under
// the current engine's resource root (the checkout's resources when no engine is current), read
// on the first use of the name and kept with the engine. A material named after one of them
// starts as a copy of it (Material.h).
//
//   {"shader": "UI/SpriteOutline",
//    "floats": {"_BorderThickness": 2},
//    "colors": {"_BorderColor": [1, 0.92, 0.02, 1]},
//    "vectors": {"_Offset": [0, 0, 0, 0]},
//    "keywords": ["_USEBREATHINGLIGHT_ON"]}
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

namespace render {

class Material;

class PackagedMaterials {
public:
    static constexpr std::string_view kFolder = "Materials/";

    // The packaged material of that name, or nullptr when the resources hold none (a bad file is
    // logged once and counts as none).
    static std::shared_ptr<const Material> Find(std::string_view name);
    // A material file's text as the material `name`; a failed Result says what is wrong.
    static engine::Result<std::shared_ptr<const Material>> Parse(std::string_view text, const std::string& name);

private:
    std::map<std::string, std::shared_ptr<const Material>, std::less<>> loaded_;
};

}  // namespace render
