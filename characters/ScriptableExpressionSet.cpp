/*
 * Turns JSON text into a list of expression entries, all or nothing: one bad entry fails the whole
 * set, while a texture that is not named or cannot be had just leaves its field null. Parse checks
 * the document's shape, reads each entry with defaults, checks the ranges and only then fetches
 * the textures through TextureAt.
 */
#include "characters/ScriptableExpressionSet.h"

#include <nlohmann/json.hpp>

#include "core/assets/AssetManager.h"
#include "core/serialization/JsonEnum.h"

namespace {

std::shared_ptr<const render::Texture> TextureAt(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    // The type is tested before the string is read, because get throws on another type and these
    // calls are made outside Parse's try block.
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
    auto* assets = AssetManager::Instance();
    return assets ? assets->GetAsset<render::Texture>(it->get<std::string>()) : nullptr;
}

}  // namespace

engine::Result<std::shared_ptr<ScriptableExpressionSet>> ScriptableExpressionSet::Parse(std::string_view text) {
    using R = engine::Result<std::shared_ptr<ScriptableExpressionSet>>;
    // The false argument turns parse exceptions off; malformed text yields a discarded value,
    // which is tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return R::Fail("expression set: not a JSON object");
    auto list = doc.find("expressionData");
    if (list == doc.end() || !list->is_array()) return R::Fail("expression set: no expressionData list");
    auto set = std::make_shared<ScriptableExpressionSet>();
    for (const auto& entry : *list) {
        if (!entry.is_object()) return R::Fail("expression set: an entry is not an object");
        ExpressionData d;
        try {
            // An entry without a state keeps the default of ExpressionData. A state that is not a
            // string makes get throw, and the catch below turns that into a failure.
            if (auto s = entry.find("expressionState"); s != entry.end()) {
                auto state = EnumFromName<ExpressionState>(s->get<std::string>());
                if (!state) return R::Fail("expression set: unknown state " + s->get<std::string>());
                d.expressionState = *state;
            }
            // The defaults stand in for absent keys only; a present key of the wrong type, such as
            // "loop": "yes", throws and fails the set.
            d.loop = entry.value("loop", false);
            d.animationTime = entry.value("animationTime", 1.0f);
            d.spritesheetColumns = entry.value("spritesheetColumns", 1);
            d.spritesheetRows = entry.value("spritesheetRows", 1);
            d.useEyeTextures = entry.value("useEyeTextures", false);
            d.useColorVariationOnExpression = entry.value("useColorVariationOnExpression", false);
        } catch (const nlohmann::json::exception& e) {
            return R::Fail(std::string("expression set: ") + e.what());
        }
        // A time too small for a float, such as 1e-60, becomes 0 and is refused. The limit of 4096
        // keeps columns times rows at or below 16777216, well within an int.
        if (!(d.animationTime > 0) || d.spritesheetColumns < 1 || d.spritesheetRows < 1 ||
            d.spritesheetColumns > 4096 || d.spritesheetRows > 4096)
            return R::Fail("expression set: animation time and sheet size must be positive");
        d.expressionSpritesheet = TextureAt(entry, "expressionSpritesheet");
        d.pupilTexture = TextureAt(entry, "pupilTexture");
        d.pupilMask = TextureAt(entry, "pupilMask");
        set->expressionData.push_back(std::move(d));
    }
    return R::Ok(std::move(set));
}
