/*
 * Turns the font JSON into LocalizationFontsData in two stages. ReadJson first fills record types
 * that mirror the document and keep its keys as strings. Parse then walks the records, converting
 * names to enum values, hex strings to colours and material records to shared render::Material
 * objects. The result is returned only at the end, so one bad entry fails the whole document.
 */
#include "core/localization/LocalizationFontsData.h"

#include "core/ColorManager.h"
#include "core/serialization/JsonFormatter.h"

namespace {

// An unknown name throws with its path in front, so a misspelt key stops the parse instead of
// silently losing a font.
template <class E>
E EnumKey(const std::string& name, const JsonPath& where) {
    auto value = EnumFromName<E>(name);
    if (!value) throw JsonReadError(where.ToString() + ": unknown name \"" + name + "\"");
    return *value;
}

struct MaterialRecord {
    std::string name;
    std::string shader = "Default";
    std::map<std::string, std::string> colors;
    std::map<std::string, float> floats;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("name", s.name);
        v("shader", s.shader);
        v("colors", s.colors);
        v("floats", s.floats);
    }
};

struct ConfigurationRecord {
    std::string fontAsset;
    std::map<std::string, MaterialRecord> materials;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("fontAsset", s.fontAsset);
        v("materials", s.materials);
    }
};

struct FontsRecord {
    std::map<std::string, std::map<std::string, ConfigurationRecord>> localizedFonts;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("localizedFonts", s.localizedFonts);
    }
};

}  // namespace

std::shared_ptr<LocalizationFontsData> LocalizationFontsData::Parse(std::string_view json) {
    FontsRecord record;
    ReadJson(JsonFormatter::Parse(json), record);
    auto data = std::make_shared<LocalizationFontsData>();
    // Each path node is built on the address of its parent, so the nodes are declared in the loop
    // levels they describe and the parents outlive them.
    JsonPath root;
    JsonPath fontsPath{&root, "localizedFonts"};
    for (const auto& [code, targets] : record.localizedFonts) {
        JsonPath codePath{&fontsPath, code};
        // The entry is created even when the language lists no targets; UpdateFonts treats such an
        // empty dictionary like a missing one.
        FontTargetDataDictionary& dict = data->localizedFonts[code];
        for (const auto& [targetName, config] : targets) {
            JsonPath targetPath{&codePath, targetName};
            FontConfiguration& out = dict[EnumKey<FontTargetType>(targetName, targetPath)];
            out.fontAsset = config.fontAsset;
            for (const auto& [typeName, m] : config.materials) {
                JsonPath typePath{&targetPath, typeName};
                auto material = std::make_shared<render::Material>(m.shader, m.name);
                for (const auto& [prop, hex] : m.colors) {
                    // A colour failure is rethrown as JsonReadError, the type the font loader
                    // catches, with the path of the property added.
                    try {
                        material->SetColor(prop, ColorManager::FromHex(hex));
                    } catch (const std::exception&) {
                        throw JsonReadError(typePath.ToString() + ".colors." + prop + ": not a colour");
                    }
                }
                for (const auto& [prop, value] : m.floats) material->SetFloat(prop, value);
                out.materials[EnumKey<FontMaterialType>(typeName, typePath)] = std::move(material);
            }
        }
    }
    return data;
}
