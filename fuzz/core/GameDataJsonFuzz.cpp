// The game data document reader and the other JSON records read from outside (outfits,
// language files, font data) must answer every input with a record or a JsonReadError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/DataOutfit.h"
#include "core/data/GameDataDocument.h"
#include "core/data/GameLanguage.h"
#include "core/localization/LocalizationFontsData.h"
#include "core/serialization/JsonFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The streaming reader and the tree reader must agree: both fail, or both give the same record.
    bool streamed = false, tree = false;
    std::string streamedJson, treeJson;
    try {
        GameDataDocument doc = GameDataDocument::Parse(text);
        for (const auto& c : doc.cosmetics) {
            for (const auto& v : c->variation) (void)v.parsed();
        }
        streamedJson = JsonFormatter::ToJson(doc);
        streamed = true;
    } catch (const JsonReadError&) {}
    try {
        GameDataDocument doc = JsonFormatter::FromJson<GameDataDocument>(text);
        doc.DropNullEntries();
        treeJson = JsonFormatter::ToJson(doc);
        tree = true;
    } catch (const JsonReadError&) {}
    if (streamed != tree || streamedJson != treeJson) __builtin_trap();
    try {
        (void)JsonFormatter::FromJson<DataOutfit>(text);
    } catch (const JsonReadError&) {}
    try {
        (void)JsonFormatter::FromJson<GameLanguage>(text);
    } catch (const JsonReadError&) {}
    try {
        (void)LocalizationFontsData::Parse(text);
    } catch (const JsonReadError&) {}
    return 0;
}
