// Every sound path the client's code and its packaged data name resolves to a packaged file, and
// every packaged loop joins its end to its start without a jump.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/SourceLiterals.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/engine/Resources.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using testsupport::CodeLiterals;

using testsupport::ReadWholeFile;

// Parses the file anew on each call, so a caller that needs several values should keep the result.
// Malformed text makes Json::parse throw, which gtest reports as a failure of the running test.
Json GameData() { return Json::parse(ReadWholeFile(fs::path(CLIENT_RESOURCE_DIR) / "Data/Moltrane-data/game.json")); }

std::vector<std::string> MapSkus() {
    std::vector<std::string> skus;
    // The document is held in a local because the loop walks a reference into it; calling at() on
    // the temporary inside the range expression would leave that reference dangling.
    const Json data = GameData();
    for (const auto& m : data.at("maps")) skus.push_back(m.at("sku").get<std::string>());
    return skus;
}

// Walks the whole tree, so a rarity is found at whatever depth it sits, and the set folds repeated
// names into one. Scalars match neither branch and end the recursion.
void CollectRarities(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "rarity" && it.value().is_string()) out.insert(it.value().get<std::string>());
            CollectRarities(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) CollectRarities(v, out);
    }
}

// Builds prefix + 1 up to prefix + count, padding with leading zeros up to width: ("FS_Dirt", 12,
// 2) gives FS_Dirt01 to FS_Dirt12. Width 0 adds no zeros, and a number longer than width is kept
// whole. A count of 0 gives an empty list, which the bare-name check relies on.
std::vector<std::string> Numbered(const std::string& prefix, int count, int width = 0) {
    std::vector<std::string> out;
    for (int n = 1; n <= count; ++n) {
        std::string num = std::to_string(n);
        while (static_cast<int>(num.size()) < width) num = "0" + num;
        out.push_back(prefix + num);
    }
    return out;
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// How the code fills each sound path with placeholders: the paths it can build.
std::map<std::string, std::vector<std::string>> PatternFills() {
    // The keys returned below must equal the source literals character for character, placeholders
    // included, because the test finds a rule by looking up the literal itself. The values are
    // complete paths without an extension.
    const auto skus = MapSkus();
    std::vector<std::string> doors, alarms, rewards;
    for (const auto& sku : skus) {
        doors.push_back("Sounds/SFX/Doors/" + sku + "/SFX_DoorOpen");
        doors.push_back("Sounds/SFX/Doors/" + sku + "/SFX_DoorClose");
        // The alarm folder is the lower-cased sku while the door folders keep the sku's own case.
        // The difference matters wherever file names are case-sensitive.
        alarms.push_back("Sounds/SFX/Sabotages/" + Lower(sku) + "/SFX_AlarmSabotageLoop");
    }
    std::set<std::string> rarities;
    CollectRarities(GameData(), rarities);
    // The reward names follow the rarities in the game data, so a rarity added there needs a
    // reward sound before the test passes again.
    for (const auto& r : rarities) rewards.push_back("Sounds/UI/Rewards/SFX_Reward" + r);
    const std::string mansion = "Sounds/SFX/Minigames/Mansion/";
    const std::string ship = "Sounds/SFX/Minigames/Spaceship/";
    return {
        // A step number from 1 to 12, two digits.
        {"Sounds/FS/FS_Dirt{0:D2}", Numbered("Sounds/FS/FS_Dirt", 12, 2)},
        {"Sounds/SFX/Doors/{0}/SFX_Door{1}", doors},
        {"Sounds/SFX/Sabotages/{0}/SFX_AlarmSabotageLoop", alarms},
        {"Sounds/UI/Rewards/SFX_Reward{0}", rewards},
        {"Sounds/SFX/Kill/{0}",
         {"Sounds/SFX/Kill/SFX_KillKnife", "Sounds/SFX/Kill/SFX_KillPounce", "Sounds/SFX/Kill/SFX_Abduction"}},
        // The result screen's victory sounds and the menu character's greeting.
        {"Sounds/SFX/{0}",
         {"Sounds/SFX/SFX_CrewmatesWin", "Sounds/SFX/SFX_TurncloaksWin", "Sounds/SFX/SFX_JesterWin",
          "Sounds/SFX/SFX_SheriffWin", "Sounds/SFX/SFX_PlayerConnected"}},
        {"Sounds/UI/{0}", {"Sounds/UI/UISFX_Click", "Sounds/UI/UISFX_ClickBack"}},
        // A fish's rarity, Common 1 to Legendary 5.
        {"Sounds/SFX/SFX_FishingSuccessTier{0}", Numbered("Sounds/SFX/SFX_FishingSuccessTier", 5)},
        {"Sounds/SFX/SFX_Lever{0}", Numbered("Sounds/SFX/SFX_Lever", 2)},
        {"Sounds/SFX/SFX_Switch{0}", Numbered("Sounds/SFX/SFX_Switch", 2)},
        {"Sounds/SFX/SFX_MatchingBacteria{0}", Numbered("Sounds/SFX/SFX_MatchingBacteria", 4)},
        {"Sounds/SFX/SFX_MatchingBacteriaWrong{0}", Numbered("Sounds/SFX/SFX_MatchingBacteriaWrong", 4)},
        {mansion + "SFX_CouchLaugh{0}", Numbered(mansion + "SFX_CouchLaugh", 4)},
        {mansion + "SFX_CouchTongue{0}", Numbered(mansion + "SFX_CouchTongue", 4)},
        {mansion + "SFX_NewspaperSwing{0}", Numbered(mansion + "SFX_NewspaperSwing", 3)},
        {mansion + "SFX_GargoylePickAxe{0}", Numbered(mansion + "SFX_GargoylePickAxe", 4)},
        {mansion + "SFX_Gargoyle{0}", Numbered(mansion + "SFX_Gargoyle", 3)},
        {mansion + "SFX_VampireDamage{0}", Numbered(mansion + "SFX_VampireDamage", 4)},
        // The two connections past the last key.
        {ship + "SFX_ReactorCable{0}", Numbered(ship + "SFX_ReactorCable", 2)},
        {ship + "SFX_ReactorCrackle{0}", Numbered(ship + "SFX_ReactorCrackle", 4)},
    };
}

// Paths the code ends with a number it draws: path + 1..count.
const std::map<std::string, int> kNumbered{
    {"Sounds/SFX/Alien/SFX_MonsterAlienAttack", 4},
    {"Sounds/SFX/Minigames/Mansion/SFX_ElectricalSocketSpark", 4},
    {"Sounds/SFX/Minigames/Mansion/SFX_MatchboxTry", 4},
    {"Sounds/SFX/Minigames/Mansion/SFX_SpiderSword", 4},
    {"Sounds/SFX/Minigames/Spaceship/SFX_ReactorKeysCablePlug", 2},
    {"Sounds/SFX/SFX_CameraFixed", 3},
    {"Sounds/SFX/SFX_SortWasteSuck", 4},
    {"Sounds/SFX/SFX_Switch", 2},
};

// Folders and stems the code completes with a name: the names are checked where they appear.
const std::set<std::string> kRoots{
    "Sounds/SFX/",       "Sounds/SFX/Minigames/",  "Sounds/SFX/Minigames/Mansion/", "Sounds/SFX/Minigames/Spaceship/",
    "Sounds/Music/BGM_", "Sounds/Music/MX_Lobby_",
};

// Names the code keeps without their folder, the folder it puts before them and how many
// numbered variants it draws (0: the name itself).
struct BareName {
    // Put directly in front of the name with nothing between them, so it has to end in a slash.
    const char* root;
    int variants;
};
// The key is the literal as the code writes it, including any partial folder.
// "Minigames/Mansion/SFX_SpellAppear" with root "Sounds/SFX/" and 4 variants stands for
// Sounds/SFX/Minigames/Mansion/SFX_SpellAppear1 to SFX_SpellAppear4.
const std::map<std::string, BareName> kBareNames{
    {"SFX_DetectorFarLoop", {"Sounds/SFX/", 0}},
    {"SFX_DetectorMediumLoop", {"Sounds/SFX/", 0}},
    {"SFX_DetectorNearLoop", {"Sounds/SFX/", 0}},
    {"SFX_MicroscopeZoom", {"Sounds/SFX/", 4}},
    {"SFX_MinigameStepDone", {"Sounds/SFX/", 0}},
    {"SFX_WastePoints", {"Sounds/SFX/", 0}},
    {"SFX_SolarPanelCleanLoop", {"Sounds/SFX/", 0}},
    {"SFX_SolarPanelCleanStart", {"Sounds/SFX/", 0}},
    {"SFX_SolarPanelCleanStop", {"Sounds/SFX/", 0}},
    {"SFX_Knob", {"Sounds/SFX/", 0}},
    {"SFX_SpinWheel", {"Sounds/SFX/", 3}},
    {"SFX_SortWasteLoop", {"Sounds/SFX/", 0}},
    {"SFX_CrewmatesWin", {"Sounds/SFX/", 0}},
    {"SFX_TurncloaksWin", {"Sounds/SFX/", 0}},
    {"SFX_JesterWin", {"Sounds/SFX/", 0}},
    {"SFX_SheriffWin", {"Sounds/SFX/", 0}},
    {"Minigames/Mansion/SFX_SpellAppear", {"Sounds/SFX/", 4}},
    {"Minigames/Mansion/SFX_SpellDrawLoop", {"Sounds/SFX/", 0}},
    {"Minigames/Mansion/SFX_SpellNext", {"Sounds/SFX/", 0}},
    {"Spaceship/SFX_TelescopeCrash", {"Sounds/SFX/Minigames/", 0}},
    {"Spaceship/SFX_TelescopeSpawn", {"Sounds/SFX/Minigames/", 0}},
    {"Spaceship/SFX_TelescopeCompleted", {"Sounds/SFX/Minigames/", 0}},
    {"SFX_LavaJarSuction", {"Sounds/SFX/Minigames/Spaceship/", 0}},
    {"SFX_JackInTheBoxLocked", {"Sounds/SFX/Minigames/Mansion/", 0}},
    {"SFX_SpiderSquish", {"Sounds/SFX/Minigames/Mansion/", 0}},
    {"SFX_KillKnife", {"Sounds/SFX/Kill/", 0}},
    {"SFX_KillPounce", {"Sounds/SFX/Kill/", 0}},
    {"SFX_Abduction", {"Sounds/SFX/Kill/", 0}},
    {"UISFX_Click", {"Sounds/UI/", 0}},
    {"UISFX_ClickBack", {"Sounds/UI/", 0}},
};

// "SFX_Name", "UISFX_Name", "Minigames/Mansion/SFX_Name" or "Spaceship/SFX_Name": a sound's name
// kept without its folder.
bool IsBareSoundName(const std::string& s) {
    // Index where the name proper starts, after any folder part; it stays 0 for a name with no
    // folder.
    size_t at = 0;
    if (s.rfind("Minigames/", 0) == 0) {
        // "Minigames/" is 10 characters long, so the search starts at the subfolder. In
        // "Minigames/Mansion/SFX_SpellNext" the slash is found at 17 and the name starts at 18.
        at = s.find('/', 10);
        // Turns down a literal with no second slash, and one whose subfolder name is empty.
        if (at == std::string::npos || at == 10) return false;
        ++at;
    } else if (s.rfind("Spaceship/", 0) == 0) {
        at = 10;
    }
    const std::string rest = s.substr(at);
    size_t stem = 0;
    // Each prefix is matched only at the start of the name, so "UISFX_Click" cannot match "SFX_",
    // and the order of the prefixes does not matter.
    for (const char* prefix : {"UISFX_", "SFX_", "MX_", "BGM_", "FS_"})
        if (rest.rfind(prefix, 0) == 0) {
            stem = std::string(prefix).size();
            break;
        }
    // Fails when no prefix matched, and also when nothing follows it: a lone "SFX_" is a stem, not
    // a name.
    if (stem == 0 || stem == rest.size()) return false;
    // Only letters, digits and underscores may follow the prefix. A further slash, a dot, a space
    // or a placeholder brace therefore means the literal is not taken for a sound name.
    return std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(stem), rest.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Paths named but deliberately not packaged, with the reason. Empty: every named sound exists.
const std::map<std::string, std::string> kLeftOut{};

// Gathers the failures instead of asserting on each one, so a single run reports every absent path
// together with where it was named.
struct Missing {
    std::vector<std::string> lines;
    void Check(const engine::Resources& r, const std::string& path, const std::string& why) {
        // Looked up before the file check, so a path listed there is not reported whether or not
        // its file exists.
        if (kLeftOut.count(path)) return;
        if (!r.Exists(path)) lines.push_back(path + "  (" + why + ")");
    }
    std::string Text() const {
        std::string s;
        for (const auto& l : lines) s += "  " + l + "\n";
        return s;
    }
};

// Sorts each literal into a pattern, a root, a numbered path, a plain path or a bare name, and
// checks the files that kind stands for. Sound literals that fit no table and look incomplete go
// to unexplained, so a new way of building a path fails the test until a table describes it.
TEST(PackagedSounds, EverySoundTheCodeNamesHasAFile) {
    const engine::Resources resources(CLIENT_RESOURCE_DIR);
    const auto fills = PatternFills();
    Missing missing;
    std::vector<std::string> unexplained;
    std::set<std::string> patternsSeen;
    int checked = 0;
    for (const auto& [lit, file] : CodeLiterals(CLIENT_SOURCE_DIR)) {
        if (lit.rfind("Sounds/", 0) == 0) {
            const std::string why = "named in " + file;
            // Known patterns have to be tried before the brace test below, which would otherwise
            // report every one of them as lacking fills.
            if (auto it = fills.find(lit); it != fills.end()) {
                patternsSeen.insert(lit);
                for (const auto& p : it->second) missing.Check(resources, p, why), ++checked;
            } else if (lit.find('{') != std::string::npos) {
                unexplained.push_back(lit + " in " + file + ": a pattern without fills");
            } else if (kRoots.count(lit)) {
                // Roots end in a slash or underscore, so they must be passed over before the test
                // for unfinished stems would report them.
                continue;
            } else if (auto n = kNumbered.find(lit); n != kNumbered.end()) {
                // Only the numbered files are required, not the bare path: SFX_CameraFixed with 3
                // asks for SFX_CameraFixed1, SFX_CameraFixed2 and SFX_CameraFixed3.
                for (const auto& p : Numbered(lit, n->second)) missing.Check(resources, p, why), ++checked;
            } else if (lit.back() == '/' || lit.back() == '_') {
                unexplained.push_back(lit + " in " + file + ": a folder or stem nobody completes here");
            } else {
                missing.Check(resources, lit, why), ++checked;
            }
        } else if (IsBareSoundName(lit)) {
            auto it = kBareNames.find(lit);
            if (it == kBareNames.end()) {
                unexplained.push_back(lit + " in " + file + ": a sound name without its folder");
                // Without an entry there is no folder to join, so the name is reported and no file
                // is looked for.
                continue;
            }
            const std::string path = it->second.root + lit;
            const std::string why = "name in " + file;
            // Exactly one of these two lines does the work: with 0 variants the name itself is
            // checked and Numbered returns nothing, otherwise only the numbered files are checked.
            if (it->second.variants == 0) missing.Check(resources, path, why), ++checked;
            for (const auto& p : Numbered(path, it->second.variants)) missing.Check(resources, p, why), ++checked;
        }
    }
    // The music follows the map: one lobby and one round track per map of the data.
    for (const auto& sku : MapSkus()) {
        missing.Check(resources, "Sounds/Music/MX_Lobby_" + sku, "lobby music of " + sku), ++checked;
        missing.Check(resources, "Sounds/Music/BGM_" + sku, "round music of " + sku), ++checked;
    }
    // gtest evaluates the streamed message only when the expectation fails, so the lambda builds
    // its text only then.
    EXPECT_TRUE(unexplained.empty()) << [&] {
        std::string s;
        for (const auto& u : unexplained) s += "  " + u + "\n";
        return s;
    }();
    // The reverse check: each rule must have been met by at least one literal, so a rule left
    // behind after its pattern is removed from the code shows up here.
    EXPECT_EQ(patternsSeen.size(), fills.size()) << "a fill rule whose pattern the code no longer has";
    EXPECT_TRUE(missing.lines.empty()) << missing.lines.size() << " of " << checked << " without a file:\n"
                                       << missing.Text();
    // A floor against passing on nothing: if the scan found hardly any literals, the lists above
    // would be empty too. The number counts checks rather than distinct paths, so a file reached
    // by two routes counts twice.
    EXPECT_GT(checked, 300);
}

// Looks at string values at any depth but not at object keys. Repeats are kept, so a path named
// twice is checked twice.
void CollectSoundStrings(const Json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.rfind("Sounds/", 0) == 0) out.push_back(s);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) CollectSoundStrings(it.value(), out);
    } else if (j.is_array()) {
        for (const auto& v : j) CollectSoundStrings(v, out);
    }
}

TEST(PackagedSounds, EverySoundTheDataNamesHasAFile) {
    const engine::Resources resources(CLIENT_RESOURCE_DIR);
    Missing missing;
    int checked = 0;
    for (const auto& f : fs::recursive_directory_iterator(fs::path(CLIENT_RESOURCE_DIR))) {
        if (f.path().extension() != ".json") continue;
        const std::string rel = fs::relative(f.path(), CLIENT_RESOURCE_DIR).string();
        // The last argument turns exceptions off, so malformed text gives a discarded value and
        // the assertion below can name the file that caused it.
        const Json j = Json::parse(ReadWholeFile(f.path()), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << rel;
        std::vector<std::string> paths;
        CollectSoundStrings(j, paths);
        for (const auto& p : paths) {
            // A path without the placeholder is checked as it stands; one with it stands for
            // twelve step files.
            const size_t at = p.find("{0:D2}");
            if (at == std::string::npos) {
                missing.Check(resources, p, rel), ++checked;
                continue;
            }
            // The six characters of "{0:D2}" are cut out and replaced by 01 to 12, keeping
            // whatever text follows them.
            for (const auto& n : Numbered("", 12, 2))
                missing.Check(resources, p.substr(0, at) + n + p.substr(at + 6), rel), ++checked;
        }
    }
    // The menu character names its greeting without the folder.
    const Json room = Json::parse(ReadWholeFile(fs::path(CLIENT_RESOURCE_DIR) / "MenuRoom/MainMenuRoom.json"));
    for (const auto& npc : room.at("npcs"))
        if (npc.contains("sound"))
            missing.Check(resources, "Sounds/SFX/" + npc.at("sound").get<std::string>(), "menu room"), ++checked;
    EXPECT_TRUE(missing.lines.empty()) << missing.lines.size() << " of " << checked << " without a file:\n"
                                       << missing.Text();
    EXPECT_GT(checked, 300);
}

// Compares the index with the folder in both directions, so adding, renaming or removing a sound
// requires the matching edit in KnownSounds.json.
TEST(PackagedSounds, TheSoundIndexListsExactlyThePackagedSounds) {
    const fs::path root(CLIENT_RESOURCE_DIR);
    std::set<std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(root / "Sounds"))
        if (f.is_regular_file()) {
            // Brought to the form the index uses: relative to the resource root, no extension,
            // forward slashes on every platform. Files that differ only in extension become one
            // entry.
            std::string rel = fs::relative(f.path(), root).replace_extension().generic_string();
            files.insert(rel);
        }
    const Json index = Json::parse(ReadWholeFile(root / "Data/KnownSounds.json"));
    std::set<std::string> listed;
    for (const auto& p : index) listed.insert(p.get<std::string>());
    // The set drops repeats, so it is smaller than the array as soon as one path is listed twice.
    EXPECT_EQ(listed.size(), index.size()) << "no path listed twice";
    std::vector<std::string> onlyListed, onlyPackaged;
    // std::set_difference needs both ranges sorted the same way, which the two sets provide.
    std::set_difference(listed.begin(), listed.end(), files.begin(), files.end(), std::back_inserter(onlyListed));
    std::set_difference(files.begin(), files.end(), listed.begin(), listed.end(), std::back_inserter(onlyPackaged));
    // front() is reached only when the expectation fails, and then the vector has at least one
    // element.
    EXPECT_TRUE(onlyListed.empty()) << onlyListed.size() << " listed without a file, first " << onlyListed.front();
    EXPECT_TRUE(onlyPackaged.empty()) << onlyPackaged.size() << " packaged but not listed, first "
                                      << onlyPackaged.front();
}

// The clips the client plays with looping on.
std::vector<std::string> Loops() {
    // A clip the client starts to loop has to be added here by hand; the seam test covers nothing
    // beyond this list and the per-map clips below.
    std::vector<std::string> loops{
        "Sounds/Music/MX_DressingRoom",
        "Sounds/Music/MX_VotingPhase",
        "Sounds/UI/Shop/SFX_BuyChestLoop",
        "Sounds/SFX/SFX_FishingReelInClick",
        "Sounds/SFX/SFX_FishingReelIn",
        "Sounds/SFX/SFX_FishingReelOut",
        "Sounds/SFX/SFX_NoiseCameraLoop",
        "Sounds/SFX/SFX_AlienStunLoop",
        "Sounds/SFX/SFX_ElectricityLoop",
        "Sounds/SFX/SFX_BreakerBoxFillLoop",
        "Sounds/SFX/SFX_DataTransferLoop",
        "Sounds/SFX/SFX_SolarPanelFill",
        "Sounds/SFX/SFX_SolarPanelCleanLoop",
        "Sounds/SFX/SFX_AlignSolarPanelMinigameLoop",
        "Sounds/SFX/SFX_SortWasteLoop",
        "Sounds/SFX/SFX_WasteDisposalLoop",
        "Sounds/SFX/SFX_FlappyShipLoop",
        "Sounds/SFX/SFX_DetectorFarLoop",
        "Sounds/SFX/SFX_DetectorMediumLoop",
        "Sounds/SFX/SFX_DetectorNearLoop",
        "Sounds/SFX/SFX_MinigameRocketPowerEmptyLoop",
        "Sounds/SFX/HideAndSeek/SFX_HeartbeatLoop",
        "Sounds/SFX/HideAndSeek/SFX_MonsterBreathLoop",
        "Sounds/SFX/Minigames/Mansion/SFX_ElevatorRideLoop",
        "Sounds/SFX/Minigames/Mansion/SFX_PourInkLoop",
        "Sounds/SFX/Minigames/Mansion/SFX_RitualStirLoop",
        "Sounds/SFX/Minigames/Mansion/SFX_VampireBurn",
        "Sounds/SFX/Minigames/Mansion/SFX_VitalsOracle",
        "Sounds/SFX/Minigames/Mansion/SFX_SpellDrawLoop",
        "Sounds/SFX/Minigames/Mansion/SFX_MusicBoxTune",
        "Sounds/SFX/Minigames/Spaceship/SFX_LavaFill",
        "Sounds/SFX/Minigames/Spaceship/SFX_LavaScanLoop",
        "Sounds/SFX/Minigames/Spaceship/SFX_ReactorLoop",
        "Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum1",
        "Sounds/SFX/Minigames/Spaceship/SFX_ReactorHum2",
        "Sounds/SFX/Minigames/Spaceship/SFX_DissassemblyScrewTurnLoop",
        "Sounds/SFX/Minigames/Spaceship/SFX_TelescopeEngineLoop",
        "Sounds/SFX/Ambience/SFX_EngineHumLoop",
        "Sounds/SFX/Ambience/SFX_ReactorHumLoop",
        "Sounds/SFX/Ambience/SFX_ArcadeLoop",
        "Sounds/SFX/Ambience/SFX_FountainLoop",
        "Sounds/SFX/Ambience/SFX_LakeLoop",
        "Sounds/SFX/Ambience/SFX_CryptDripsLoop",
        "Sounds/SFX/Ambience/SFX_GardenWindLoop",
    };
    // Each map brings three loops, so a new map in the game data is covered without touching the
    // list.
    for (const auto& sku : MapSkus()) {
        loops.push_back("Sounds/Music/MX_Lobby_" + sku);
        loops.push_back("Sounds/Music/BGM_" + sku);
        loops.push_back("Sounds/SFX/Sabotages/" + Lower(sku) + "/SFX_AlarmSabotageLoop");
    }
    return loops;
}

TEST(PackagedSounds, LoopsJoinTheirEndToTheirStartWithoutAJump) {
    // Must be set before the device opens, because SDL chooses its driver at that point. The dummy
    // driver lets the test run on a machine without sound hardware.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const engine::Resources resources(CLIENT_RESOURCE_DIR);
    auto device = audio::SdlMixerAudioDevice::Open(resources);
    ASSERT_NE(device, nullptr) << "the dummy audio driver opens everywhere";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no device is open. The channel count it fills in is needed
    // below to find frame boundaries.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // The samples are read as native 16-bit integers further down; with another format that cast
    // would give meaningless steps.
    ASSERT_EQ(format, AUDIO_S16SYS);
    for (const auto& path : Loops()) {
        auto clip = device->LoadClip(path);
        ASSERT_NE(clip, nullptr) << path;
        const auto* chunk = static_cast<const Mix_Chunk*>(clip->native.get());
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        // alen counts bytes, and a frame holds one 2-byte sample per channel. In stereo that is 4
        // bytes, so 176400 bytes make 44100 frames.
        const size_t frames = chunk->alen / (2u * static_cast<unsigned>(channels));
        // Also ensures that there are steps to sort and index below.
        ASSERT_GT(frames, static_cast<size_t>(frequency / 2)) << path << " is a loop of at least half a second";
        // The step from the last sample to the first, against the steps between neighbouring samples
        // inside the clip: no larger than those the clip takes dozens of times a second (a click is a
        // jump far above them).
        std::vector<int> steps;
        steps.reserve(frames);
        // Multiplying by the channel count stays on the first channel; comparing adjacent array
        // elements would mix left and right. The samples are promoted to int, so even a full-range
        // step of 65535 fits.
        for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[i * channels] - s[(i - 1) * channels]));
        std::sort(steps.begin(), steps.end());
        // Takes the step at the 99.9 percent mark rather than the largest, so a few stray peaks do
        // not loosen the limit. With 44100 frames there are 44099 steps and the index is 44054,
        // leaving 44 steps ranked above it. The floor of 200 keeps very quiet clips from failing
        // over a tiny seam.
        const int usual = std::max(steps[steps.size() * 999 / 1000], 200);
        const int seam = std::abs(s[0] - s[(frames - 1) * channels]);
        EXPECT_LE(seam, usual) << path << ": the loop jumps by " << seam << " where the clip itself moves by at most "
                               << usual;
    }
}

}  // namespace
