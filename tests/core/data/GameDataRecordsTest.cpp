/*
 * Checks how game data records are read from JSON and written back. Whole documents go through
 * GameDataDocument::Parse and single records through JsonFormatter::FromJson; one test feeds the
 * same text to both routes and demands the same result. Input of the wrong kind has to surface as
 * a JsonReadError that names the place. The last test reads the packaged document and follows the
 * ids that link its records, so an edit to that file can fail here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/data/DataOutfit.h"
#include "core/data/GameDataDocument.h"
#include "core/data/GameLanguage.h"
#include "core/serialization/JsonFormatter.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields no text
// instead of an error, so the trouble first shows when the result is parsed.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GameDataRecords, MissingMembersKeepCreationDefaults) {
    // The unknown member holds an object with a list inside, so the reader has to skip a whole
    // nested value and not just one token.
    auto cosmetic = JsonFormatter::FromJson<DataCosmetic>(R"({"id": 7, "unknownMember": {"x": [1, 2]}})");
    auto task = JsonFormatter::FromJson<DataTask>("{}");
    auto extra = JsonFormatter::FromJson<DataCosmeticExtra>("{}");
    auto variation = JsonFormatter::FromJson<DataCosmeticVariation>(R"({"code": "#FF0000"})");
    auto doc = GameDataDocument::Parse("{}");

    // Numbers, flags and enumerations are widened to double to share one table. The expected
    // values are small whole numbers, which double holds exactly, so plain equality works.
    struct Row {
        const char* what;
        double actual;
        double expected;
    };
    const Row rows[] = {
        {"cosmetic id", double(cosmetic.id), 7},
        {"cosmetic gender", double(cosmetic.gender), double(DataCosmeticGender::Any)},
        {"cosmetic hideBaseSkinMesh", double(cosmetic.hideBaseSkinMesh), 1},
        {"cosmetic parentId", double(cosmetic.parentId), -1},
        {"cosmetic type", double(cosmetic.type), double(DataCosmeticType::None)},
        {"cosmetic clip meshClipValue", cosmetic.clip.meshClipValue, 3},
        {"cosmetic offset subItemOffset.y", cosmetic.offset.subItemOffset.y, 0},
        {"cosmetic applyParentItemOffset", double(cosmetic.applyParentItemOffset), 0},
        {"task priority", double(task.priority), 1},
        {"task forceSpecificOrder", double(task.forceSpecificOrder), 0},
        {"extra id", double(extra.id), -1},
        {"variation rgbDeviation.x", variation.rgbDeviation.x, 1},
        {"variation rgbDeviation.y", variation.rgbDeviation.y, 1},
        {"variation rgbDeviation.z", variation.rgbDeviation.z, 1},
        {"empty document cosmetics", double(doc.cosmetics.size()), 0},
    };
    for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << r.what;
    // The code has no alpha digits, and the parsed colour is fully opaque.
    EXPECT_EQ(variation.parsed(), engine::Color(1, 0, 0, 1));
}

TEST(GameDataRecords, EnumerationsReadByNumberOrName) {
    struct Row {
        const char* json;
        DataCosmeticType expected;
    };
    // Number 3, Hat and hat all mean the same slot, so names are matched without regard to case.
    // An explicit null leaves the creation default, None.
    const Row rows[] = {
        {R"({"type": 3})", DataCosmeticType::Hat},
        {R"({"type": "Hat"})", DataCosmeticType::Hat},
        {R"({"type": "hat"})", DataCosmeticType::Hat},
        {R"({"type": 17})", DataCosmeticType::Scarf},
        {R"({"type": "Eyebrows"})", DataCosmeticType::Eyebrows},
        {R"({"type": null})", DataCosmeticType::None},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(JsonFormatter::FromJson<DataCosmetic>(r.json).type, r.expected) << r.json;
    }
    // Both forms may be mixed within one record: the type is given by name and the rarity by
    // number.
    EXPECT_EQ(JsonFormatter::FromJson<DataFishingItem>(R"({"type": "Bait", "rarity": 5})").rarity,
              DataRarity::Legendary);
    EXPECT_EQ(JsonFormatter::FromJson<GameConfigurationData>(R"({"type": "SheriffRoleEnabled"})").type,
              GameRunnerConfiguration::SheriffRoleEnabled);
}

TEST(GameDataRecords, WrongKindsFailWithWhereTheyAre) {
    struct Row {
        const char* json;
        const char* mentions;
    };
    // Indexes in the reported path start at 0, so the second cosmetic is cosmetics[1]. The numeric
    // rows sit just outside what fits: 256 is past the range of a colour id, 1.5 is not whole,
    // 2147483648 is one more than a signed 32-bit integer holds, and 1e300 is too large for a
    // float. Text is not converted either, so a quoted 12 is refused as an id.
    const Row rows[] = {
        {R"({"cosmetics": [{"id": 1}, {"type": "Hatt"}]})", "cosmetics[1].type"},
        {R"({"cosmetics": [{"id": "12"}]})", "cosmetics[0].id"},
        {R"({"colors": [{"id": 256}]})", "colors[0].id"},
        {R"({"tasks": [{"priority": 1.5}]})", "tasks[0].priority"},
        {R"({"tasks": [{"priority": 2147483648.0}]})", "tasks[0].priority"},
        {R"({"taskActions": [{"globalWaitTime": 1e300}]})", "taskActions[0].globalWaitTime"},
        {R"({"maps": {"id": 1}})", "maps"},
        {R"({"fishingItems": [{"skinVariation": {"rgbDeviation": [1, 1, 1]}}]})",
         "fishingItems[0].skinVariation.rgbDeviation"},
        {R"([1, 2])", "document"},
        {R"({"maps": [)", "parse error"},
    };
    for (const auto& r : rows) {
        // The message has to be inspected, so the exception is caught by hand. Reaching
        // ADD_FAILURE means the text was accepted, while an exception of another type escapes and
        // fails the test.
        try {
            GameDataDocument::Parse(r.json);
            ADD_FAILURE() << "accepted " << r.json;
        } catch (const JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find(r.mentions), std::string::npos) << e.what();
        }
    }
    // A reader that recursed once per bracket could run out of stack at this depth. The nesting
    // must end in the ordinary read error instead.
    std::string deep(100000, '[');
    EXPECT_THROW(GameDataDocument::Parse(deep), JsonReadError);
}

TEST(GameDataRecords, ARepeatedMemberCountsOnceWithItsLastValueInBothReaders) {
    struct Row {
        const char* json;
        bool reads;
        size_t cosmetics;
        int firstId;
        double meshClipValue;  // of the first cosmetic
    };
    // Only the last value of a repeated member is judged. An id that is text does no harm when a
    // later empty list replaces the whole array, but a bad value in last place is refused.
    // Replacement is complete, not a merge: the second clip is empty, so meshClipValue returns to
    // its default 3 and does not keep 5.
    const Row rows[] = {
        {R"({"cosmetics":[{"type":"","type":4}]})", true, 1, 0, 3},
        {R"({"cosmetics":[{"type":4,"type":""}]})", false, 0, 0, 0},
        {R"({"cosmetics":[{"id":1,"clip":{"meshClipValue":5},"clip":{}}]})", true, 1, 1, 3},
        {R"({"cosmetics":[{"id":1}],"cosmetics":[{"id":2},{"id":3}]})", true, 2, 2, 3},
        {R"({"cosmetics":[{"id":"x"}],"cosmetics":[]})", true, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.json);
        // Each string stays empty if its reader refuses the text. The comparison at the end
        // therefore also catches the case where one reader accepts what the other rejects.
        std::string streamed, tree;
        try {
            auto doc = GameDataDocument::Parse(r.json);
            streamed = JsonFormatter::ToJson(doc);
            ASSERT_TRUE(r.reads);
            ASSERT_EQ(doc.cosmetics.size(), r.cosmetics);
            // The last row leaves no cosmetics, so there is no first one to look at.
            if (r.cosmetics) {
                EXPECT_EQ(doc.cosmetics[0]->id, r.firstId);
                EXPECT_EQ(doc.cosmetics[0]->clip.meshClipValue, r.meshClipValue);
            }
        } catch (const JsonReadError&) {
            EXPECT_FALSE(r.reads) << "the stream refused it";
        }
        try {
            auto doc = JsonFormatter::FromJson<GameDataDocument>(r.json);
            // Null entries are dropped by an explicit call on this route, before the two documents
            // are compared as text.
            doc.DropNullEntries();
            tree = JsonFormatter::ToJson(doc);
            EXPECT_TRUE(r.reads);
        } catch (const JsonReadError&) {
            EXPECT_FALSE(r.reads) << "the tree refused it";
        }
        EXPECT_EQ(streamed, tree);
    }
    // The table does not cover the type, so the first row is read again to show that the later
    // value 4 was taken.
    EXPECT_EQ(GameDataDocument::Parse(rows[0].json).cosmetics[0]->type, static_cast<DataCosmeticType>(4));
}

TEST(GameDataRecords, CloneIsDeep) {
    auto doc = GameDataDocument::Parse(
        R"({"taskActions": [{"id": 4, "internalName": "DataTransferTaskWidget", "globalWaitTime": 8}],
          "tasks": [{"id": 1, "actions": [{"id": 1, "actionId": 4}]}]})");
    auto action = doc.taskActions.at(0)->Clone();
    action->globalWaitTime = 1.0f;
    action->internalName = "changed";
    EXPECT_EQ(doc.taskActions[0]->globalWaitTime, 8.0f);
    EXPECT_EQ(doc.taskActions[0]->internalName, "DataTransferTaskWidget");

    // The list inside the task must be copied too: setting the clone's actionId to 9 leaves the
    // original at 4.
    auto task = doc.tasks.at(0)->Clone();
    task->actions[0].actionId = 9;
    EXPECT_EQ(doc.tasks[0]->actions[0].actionId, 4);
}

TEST(GameDataRecords, OptionsKeepDocumentOrderAndValueKinds) {
    auto cfg = JsonFormatter::FromJson<GameConfigurationData>(
        R"({"type": 7, "options": {"short": 1.5, "medium": 2.5, "a": "text", "yes": true}})");
    // Sorted keys would come out as a, medium, short, yes, so this expectation holds only if the
    // order of the text is kept.
    std::vector<std::string> labels;
    for (auto it = cfg.options.begin(); it != cfg.options.end(); ++it) labels.push_back(it.key());
    EXPECT_EQ(labels, (std::vector<std::string>{"short", "medium", "a", "yes"}));
    EXPECT_TRUE(cfg.options["yes"].is_boolean());
    EXPECT_TRUE(cfg.options["a"].is_string());
}

TEST(GameDataRecords, OutfitAndLanguageRoundTrip) {
    DataOutfit outfit;
    outfit.id = 3;
    outfit.gender = DataCosmeticGender::Female;
    outfit.cosmeticsIds = {53, 100, 1000};
    std::string json = JsonFormatter::ToJson(outfit);
    // The whole text is compared, so member names and their order matter. The cosmetics list has
    // not been built yet; it is written as null and reads back as having no value.
    EXPECT_EQ(json, R"({"id":3,"cosmeticsIds":[53,100,1000],"gender":1,"cosmetics":null})");
    auto back = JsonFormatter::FromJson<DataOutfit>(json);
    EXPECT_EQ(back.cosmeticsIds, outfit.cosmeticsIds);
    EXPECT_EQ(back.gender, DataCosmeticGender::Female);
    EXPECT_FALSE(back.cosmetics.has_value());

    DataFishingMinigameConfigItemWeight w{0.1f, 0, 0, 0};
    // The float 0.1 is written in its short form, without the extra digits that widening it to
    // double would show, and whole values keep their decimal point.
    EXPECT_EQ(JsonFormatter::ToJson(w), R"({"baseValue":0.1,"fishRarity":0.0,"fishWeight":0.0,"rodRarity":0.0})");

    auto lang = JsonFormatter::FromJson<GameLanguage>(R"({"code": "EN", "translations": {"yes": "Yes"}})");
    EXPECT_EQ(lang.translations.at("yes"), "Yes");
}

// The packaged document is the fallback catalogue and the stand-ins' data: it must read, use
// every record kind and hold every default cosmetic.
TEST(GameDataRecords, PackagedDocumentIsCompleteAndConsistent) {
    auto doc = GameDataDocument::Parse(ReadFile(CLIENT_RESOURCE_DIR "/Data/Moltrane-data/game.json"));
    EXPECT_FALSE(doc.version.empty());
    for (std::size_t n :
         {doc.maps.size(), doc.colors.size(), doc.tasks.size(), doc.sabotageTask.size(), doc.taskActions.size(),
          doc.cosmetics.size(), doc.emoteDances.size(), doc.pets.size(), doc.packs.size(), doc.ventsAnimations.size(),
          doc.avatarImages.size(), doc.fishingItems.size(), doc.fishingSpawnRates.size(),
          doc.gameConfigurations.wereWolfSettings.size(), doc.gameConfigurations.hideAndSeekSettings.size(),
          doc.gameConfigurations.hangoutSettings.size(), doc.gameConfigurations.fishingSettings.size()}) {
        EXPECT_GT(n, 0u);
    }
    EXPECT_GT(doc.fishingMinigameConfig.hookSpeed.baseValue, 0.0f);

    // Ids are collected in a first pass, so a cosmetic may name a parent or an extra that comes
    // later in the document. The insert reports false for an id already seen.
    std::set<int> cosmeticIds;
    std::set<DataCosmeticType> slots;
    for (const auto& c : doc.cosmetics) {
        EXPECT_TRUE(cosmeticIds.insert(c->id).second) << "duplicate cosmetic " << c->id;
        slots.insert(c->type);
    }
    for (int id : {53, 100, 461, 1000, 2000, 4000, 5000, 6000, 7000, 8000, 9000, 9500, 10000}) {
        EXPECT_TRUE(cosmeticIds.count(id)) << "default cosmetic " << id;
    }
    // The slots run from 1 to 17, the Scarf, and each needs at least one cosmetic.
    for (int t = 1; t <= 17; ++t) EXPECT_TRUE(slots.count(DataCosmeticType(t))) << "slot " << t;
    for (const auto& c : doc.cosmetics) {
        // Roots have a negative parentId and so no parent to find.
        if (c->parentId >= 0) {
            EXPECT_TRUE(cosmeticIds.count(c->parentId)) << c->id;
        }
        for (const auto& e : c->extras) EXPECT_TRUE(cosmeticIds.count(e.id)) << c->id;
    }

    // Task steps refer to actions and maps by id, so both sets are gathered before the tasks are
    // walked.
    std::set<int> actionIds, mapIds;
    for (const auto& a : doc.taskActions) actionIds.insert(a->id);
    for (const auto& m : doc.maps) mapIds.insert(m->id);
    for (const auto& t : doc.tasks) {
        EXPECT_TRUE(mapIds.count(t->mapId)) << t->id;
        EXPECT_FALSE(t->actions.empty()) << t->id;
        for (const auto& s : t->actions) {
            EXPECT_TRUE(actionIds.count(s.actionId)) << t->id;
            EXPECT_FALSE(s.attachTo.empty()) << t->id;
        }
    }
    for (const auto& v : doc.ventsAnimations) EXPECT_TRUE(mapIds.count(v->mapId));
    std::set<DataFishingType> fishingKinds;
    for (const auto& f : doc.fishingItems) fishingKinds.insert(f->type);
    // The set merges repeats, so this counts distinct kinds and not items.
    EXPECT_EQ(fishingKinds.size(), 4u);
    bool hasNoPet =
        std::any_of(doc.pets.begin(), doc.pets.end(), [](const auto& p) { return p->internalName == "None"; });
    EXPECT_TRUE(hasNoPet);
}

}  // namespace
