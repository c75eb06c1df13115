// Every picture path the client's code or data names resolves to a packaged image that decodes:
// patterns are filled with the packaged game data (and the stand-in server's records for what only
// the server names), every picture literal of the code ("Textures/", "Sprites/", an image file
// name) must be a file or a known pattern, and every picture path a data file holds must load.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../../support/SourceLiterals.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json ReadJson(const fs::path& p) { return Json::parse(testsupport::ReadWholeFile(p)); }
Json GameData() { return ReadJson(fs::path(CLIENT_RESOURCE_DIR) / "Data/Moltrane-data/game.json"); }
Json StandinData(const char* name) {
    return ReadJson(fs::path(CLIENT_SOURCE_DIR) / "tools/standin/backend/data" / name);
}

std::string Name(const Json& record) { return record.at("internalName").get<std::string>(); }
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A literal or data value that names a picture: under a picture folder, or an image file name.
bool NamesPicture(const std::string& s) {
    if (s.find(' ') != std::string::npos || s.find('\n') != std::string::npos) return false;
    return StartsWith(s, "Textures/") || StartsWith(s, "Sprites/") || EndsWith(s, ".png") || EndsWith(s, ".jpg");
}

const std::vector<std::string> kRarities{"None", "Common", "Uncommon", "Rare", "Epic", "Legendary"};
const std::vector<std::string> kMapSabotages{"AlienAbduction", "ParticleAccelerator", "StickyBugs"};
const std::vector<std::string> kSharedSabotages{"Door", "Lights", "Network"};

// The reward types the server gives: the stand-in's quests and daily rewards, and the kinds any
// reward may have.
std::set<std::string> RewardTypes() {
    std::set<std::string> out{"coins", "gems", "item", "pack", "fishingExperience"};
    const Json quests = StandinData("quests.json");
    for (const auto& q : quests.at("quests"))
        for (const auto& r : q.at("rewards")) out.insert(r.at("type").get<std::string>());
    return out;
}

// How the code fills each picture path: the paths it can build, keyed by the literal it has.
std::map<std::string, std::vector<std::string>> PatternFills() {
    const Json data = GameData();
    std::vector<std::string> cosmetics, pets, emotes, packs, coins, credits, fishing, rods, avatars, minimaps, flags;
    // "None" records too: the wardrobe offers them as a choice.
    for (const auto& c : data.at("cosmetics"))
        cosmetics.push_back("Textures/Cosmetic/" + c.at("type").get<std::string>() + "/" + Name(c));
    // The mouth pieces worn over the lips, all but the empty choice.
    std::vector<std::string> mouths;
    for (const auto& c : data.at("cosmetics"))
        if (c.at("type") == "Mouth" && Name(c) != "None") mouths.push_back("Textures/Characters/Mouth/" + Name(c));
    for (const auto& p : data.at("pets")) pets.push_back("Textures/Cosmetic/Pets/" + Name(p));
    // The pets' bodies, all but the empty choice.
    std::vector<std::string> petBodies;
    for (const auto& p : data.at("pets"))
        if (Name(p) != "None") petBodies.push_back("Textures/Characters/Pets/" + Name(p));
    for (const auto& e : data.at("emoteDances")) emotes.push_back("Textures/Cosmetic/Emotes/" + Name(e));
    for (const auto& p : data.at("packs")) {
        const std::string n = Name(p);
        if (StartsWith(n, "CoinsPack"))
            coins.push_back("Textures/Shop/Coins/" + n);
        else if (StartsWith(n, "CreditsPack"))
            credits.push_back("Textures/Shop/Credits/" + n);
        else
            packs.push_back("Textures/Shop/Packs/" + n);
    }
    for (const auto& f : data.at("fishingItems")) {
        fishing.push_back("Textures/Fishing/" + f.at("type").get<std::string>() + "/" + Name(f));
        if (f.at("type") == "Rod") rods.push_back("Textures/Fishing/Rod/" + Name(f));
    }
    for (const auto& a : data.at("avatarImages")) avatars.push_back("Textures/Avatar/" + Name(a));
    std::vector<std::string> mapIcons, sharedIcons;
    for (const auto& m : data.at("maps")) {
        const std::string id = std::to_string(m.at("id").get<int>());
        for (const char* look : {"minimap_crew", "minimap_turncloak", "minimap_admin"})
            minimaps.push_back("Textures/Minimap/" + id + "/" + look);
        for (const auto& s : kMapSabotages) mapIcons.push_back("Textures/Minimap/MinimapIcons/" + id + "/" + s);
    }
    for (const auto& s : kSharedSabotages) sharedIcons.push_back("Textures/Minimap/MinimapIcons/Shared/" + s);
    for (const char* code : {"EN", "PT", "ES", "KO"}) flags.push_back(std::string("Textures/Languages/") + code);

    std::vector<std::string> slots, rewards, stats, general{"Textures/GeneralIcons/None"};
    for (const auto& r : kRarities) {
        slots.push_back("Textures/Shop/SlotsBackgrounds/bg_slot_" + r);
        if (r != "None") general.push_back("Textures/GeneralIcons/fish_" + r);
    }
    for (const auto& t : RewardTypes()) rewards.push_back("Textures/RewardIcons/" + t);
    const Json profileStats = StandinData("profile-stats.json");
    for (auto it = profileStats.begin(); it != profileStats.end(); ++it)
        stats.push_back("Textures/StatsIcons/" + it.key());
    // Suits are deals of the server: every bundle the client lists and the stand-in sells.
    std::set<std::string> suitSkus;
    for (const auto& [lit, file] : testsupport::CodeLiterals(CLIENT_SOURCE_DIR))
        if (StartsWith(lit, "deal.") && lit.size() > 7 && lit.compare(lit.size() - 7, 7, "-bundle") == 0)
            suitSkus.insert(lit);
    const Json shop = StandinData("shop.json");
    for (const auto& offer : shop.at("iaps")) {
        const std::string sku = offer.at("sku").get<std::string>();
        if (sku.size() > 7 && sku.compare(sku.size() - 7, 7, "-bundle") == 0) suitSkus.insert(sku);
    }
    std::vector<std::string> suits;
    for (const auto& sku : suitSkus) suits.push_back("Textures/Shop/Suits/" + sku);
    // A daily reward of a currency: "Textures/Shop/{Type}/{type}Pack1".
    const std::vector<std::string> dailyCurrency{"Textures/Shop/Coins/coinsPack1", "Textures/Shop/Gems/gemsPack1"};

    return {
        {"Textures/Cosmetic/{0}/{1}", cosmetics},
        {"Textures/Cosmetic/", cosmetics},
        {"Textures/Characters/Mouth/{0}", mouths},
        {"Textures/Cosmetic/Pets/{0}", pets},
        {"Textures/Cosmetic/Pets/", pets},
        {"Textures/Characters/Pets/", petBodies},
        {"Textures/Cosmetic/Emotes/{0}", emotes},
        {"Textures/Cosmetic/Emotes/", emotes},
        {"Textures/Shop/Packs/{0}", packs},
        {"Textures/Shop/Packs/", packs},
        {"Textures/Shop/Coins/{0}", coins},
        {"Textures/Shop/Credits/{0}", credits},
        {"Textures/Shop/Suits/", suits},
        {"Textures/Shop/Suits/{0}", suits},
        {"Textures/Shop/", dailyCurrency},
        {"Textures/Shop/SlotsBackgrounds/bg_slot_", slots},
        {"Textures/Shop/PricesBackgrounds/bg_price_",
         {"Textures/Shop/PricesBackgrounds/bg_price_blue", "Textures/Shop/PricesBackgrounds/bg_price_yellow"}},
        {"Textures/Fishing/{0}/{1}", fishing},
        {"Textures/Fishing/Rod/{0}", rods},
        {"Textures/Avatar/{0}", avatars},
        {"Textures/Minimap/{0}/minimap_crew", minimaps},
        {"Textures/Minimap/{0}/minimap_turncloak", minimaps},
        {"Textures/Minimap/{0}/minimap_admin", minimaps},
        {"Textures/Minimap/MinimapIcons/{0}/{1}", mapIcons},
        {"Textures/Minimap/MinimapIcons/Shared/{0}", sharedIcons},
        {"Textures/Languages/{0}", flags},
        {"Textures/GeneralIcons/{0}", general},
        {"Textures/RewardIcons/", rewards},
        {"Textures/RewardIcons/{0}", rewards},
        {"Textures/StatsIcons/{0}", stats},
        // The badge of each status effect a player can carry.
        {"Textures/StatusEffects/", {"Textures/StatusEffects/Blinded", "Textures/StatusEffects/Frozen"}},
        // The map dressing: the shared pieces, and a floor and a wall for each map's look.
        {"Textures/Map/",
         {"Textures/Map/Block", "Textures/Map/Button", "Textures/Map/Console", "Textures/Map/Door",
          "Textures/Map/Table", "Textures/Map/VentClosed", "Textures/Map/VentOpen", "Textures/Map/Hull/Floor",
          "Textures/Map/Hull/Wall", "Textures/Map/Manor/Floor", "Textures/Map/Manor/Wall", "Textures/Map/Plaza/Floor",
          "Textures/Map/Plaza/Wall", "Textures/Map/Shore/Floor", "Textures/Map/Shore/Wall"}},
    };
}

// Named but deliberately not packaged, with the reason.
const std::map<std::string, std::string> kLeftOut{};

// Paths the minimap names beside its patterns (the hud draws them from these).
const std::vector<std::string> kMinimapIcons{"Textures/Minimap/MinimapIcons/Shared/icon_task_bg",
                                             "Textures/Minimap/MinimapIcons/Shared/icon_task_completed_bg",
                                             "Textures/Minimap/MinimapIcons/Shared/icon_sabotage_bg"};

struct Checker {
    engine::Resources resources{CLIENT_RESOURCE_DIR};
    std::vector<std::string> missing;
    std::set<std::string> checked;
    void Check(const std::string& path, const std::string& why) {
        if (!checked.insert(path).second) return;
        std::string error;
        if (!render::Sprite::LoadResource(resources, path, &error))
            missing.push_back(path + "  (" + why + "): " + error);
    }
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

TEST(PackagedTextures, EveryPictureTheCodeNamesLoads) {
    const auto fills = PatternFills();
    Checker checker;
    std::vector<std::string> unexplained;
    for (const auto& [lit, file] : testsupport::CodeLiterals(CLIENT_SOURCE_DIR)) {
        if (!NamesPicture(lit) || kLeftOut.count(lit)) continue;
        if (auto it = fills.find(lit); it != fills.end()) {
            for (const auto& p : it->second) checker.Check(p, "named by " + lit + " in " + file);
        } else if (lit.find('{') != std::string::npos || lit.back() == '/' || lit.back() == '_') {
            unexplained.push_back(lit + " in " + file + ": a pattern this test does not fill");
        } else {
            checker.Check(lit, "named in " + file);
        }
    }
    // The patterns and icons the minimap and the shop name, whether or not their code is in yet.
    for (const auto& [pattern, paths] : fills)
        for (const auto& p : paths) checker.Check(p, "filled from " + pattern);
    for (const auto& p : kMinimapIcons) checker.Check(p, "minimap icon");

    EXPECT_TRUE(unexplained.empty()) << Lines(unexplained);
    EXPECT_TRUE(checker.missing.empty()) << checker.missing.size() << " of " << checker.checked.size()
                                         << " pictures do not load:\n"
                                         << Lines(checker.missing);
    EXPECT_GT(checker.checked.size(), 150u);
    // The four seasonal suits the client lists and the stand-in's bundle.
    EXPECT_GE(fills.at("Textures/Shop/Suits/{0}").size(), 5u);
}

// A lookup of a picture that is not packaged fails cleanly, and one that is decodes to a real
// image, not an empty one: the cards rely on both.
TEST(PackagedTextures, PicturesDecodeWithAlphaAndMissingOnesFail) {
    const engine::Resources resources(CLIENT_RESOURCE_DIR);
    std::string error;
    EXPECT_EQ(render::Sprite::LoadResource(resources, "Textures/Cosmetic/Hat/NoSuchHat", &error), nullptr);
    EXPECT_NE(error.find("NoSuchHat"), std::string::npos) << error;
    for (const char* path : {"Textures/Cosmetic/Hat/HatCrown", "Textures/Cosmetic/Pets/PetDog",
                             "Textures/Shop/Coins/CoinsPack1", "Textures/Minimap/MinimapIcons/Shared/Lights"}) {
        auto sprite = render::Sprite::LoadResource(resources, path, &error);
        ASSERT_NE(sprite, nullptr) << path << ": " << error;
        EXPECT_GE(sprite->GetTexture()->Width(), 128) << path;
        // A transparent corner and a solid middle: an icon, not a filled square.
        EXPECT_LT(sprite->AlphaAt(0.01f, 0.01f), 0.1f) << path;
        EXPECT_GT(sprite->AlphaAt(0.5f, 0.5f), 0.9f) << path;
    }
}

// Every string a data file of the client holds that names a picture (the expression sets' sheets
// and masks, any sprite a record names) loads; and every expression set brings a sheet for each
// of its states, split evenly into its columns and rows.
TEST(PackagedTextures, EveryPictureTheDataNamesLoads) {
    Checker checker;
    size_t files = 0;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& j, const std::string& where) {
        if (j.is_object() || j.is_array())
            for (const auto& v : j) walk(v, where);
        else if (j.is_string() && NamesPicture(j.get<std::string>()))
            checker.Check(j.get<std::string>(), "in " + where);
    };
    for (const fs::path root :
         {fs::path(CLIENT_RESOURCE_DIR), fs::path(CLIENT_SOURCE_DIR) / "tools/standin/backend/data"})
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const Json doc = Json::parse(testsupport::ReadWholeFile(entry.path()), nullptr, false);
            if (doc.is_discarded()) continue;
            ++files;
            walk(doc, fs::relative(entry.path(), root).string());
        }
    EXPECT_GT(files, 10u);
    EXPECT_TRUE(checker.missing.empty()) << checker.missing.size() << " of " << checker.checked.size()
                                         << " pictures the data names do not load:\n"
                                         << Lines(checker.missing);

    std::vector<std::string> faults;
    size_t sheets = 0;
    for (const char* folder : {"Eyes", "Lips"})
        for (const auto& entry : fs::directory_iterator(fs::path(CLIENT_RESOURCE_DIR) / "Data/Expressions" / folder)) {
            const std::string set = std::string(folder) + "/" + entry.path().stem().string();
            const Json doc = ReadJson(entry.path());
            for (const auto& e : doc.at("expressionData")) {
                const std::string state = e.value("expressionState", "Neutral");
                const std::string path = e.value("expressionSpritesheet", "");
                auto sprite = path.empty() ? nullptr : render::Sprite::LoadResource(checker.resources, path, nullptr);
                if (!sprite) {
                    faults.push_back(set + " " + state + ": no sheet" + (path.empty() ? "" : " (" + path + ")"));
                    continue;
                }
                ++sheets;
                const int columns = e.value("spritesheetColumns", 1), rows = e.value("spritesheetRows", 1);
                const auto& t = *sprite->GetTexture();
                if (columns < 1 || rows < 1 || t.Width() % columns || t.Height() % rows)
                    faults.push_back(set + " " + state + ": " + std::to_string(t.Width()) + "x" +
                                     std::to_string(t.Height()) + " is not " + std::to_string(columns) + " by " +
                                     std::to_string(rows) + " cells");
            }
        }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_GE(sheets, 39u) << "ten states for each eye set, nine for the lips";
}

}  // namespace
