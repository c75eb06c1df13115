/*
 * Tests the dictionary's saved form, two parallel lists in which a key and its value share an
 * index. OnBeforeSerialize fills the lists from the map, and OnAfterDeserialize rebuilds the map
 * from them, so the lists have to be set before it is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/serialization/SerializedDictionary.h"

namespace {

TEST(SerializedDictionary, SavedAndReloadedKeepsEntries) {
    SerializedDictionary<uint8_t, std::string> saved;
    saved[1] = "door-a";
    saved[7] = "door-b";
    saved[200] = "door-c";
    saved.OnBeforeSerialize();
    ASSERT_EQ(saved.keyData.size(), 3u);
    ASSERT_EQ(saved.valueData.size(), 3u);
    // An unordered map promises no order, so the lists are checked pair by pair through lookups.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(saved.at(saved.keyData[i]), saved.valueData[i]);

    SerializedDictionary<uint8_t, std::string> loaded;
    loaded.keyData = saved.keyData;
    loaded.valueData = saved.valueData;
    // Must be gone after loading: the lists replace the content instead of adding to it.
    loaded[99] = "stale";
    loaded.OnAfterDeserialize();
    using Map = std::unordered_map<uint8_t, std::string>;
    // The casts restrict the comparison to the map entries and leave the two lists out.
    EXPECT_EQ(static_cast<const Map&>(loaded), static_cast<const Map&>(saved));
}

TEST(SerializedDictionary, LoadsUpToTheShorterListAndLastRepeatWins) {
    struct Row {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::unordered_map<std::string, int> expected;
    };
    // In the third row "a" is stored as 1 and then overwritten by 3. Surplus keys or values are
    // ignored.
    const Row rows[] = {
        {{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {{"a"}, {1, 2, 3}, {{"a", 1}}},
        {{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},
        {{}, {1}, {}},
    };
    for (const auto& r : rows) {
        SerializedDictionary<std::string, int> d;
        d.keyData = r.keys;
        d.valueData = r.values;
        d.OnAfterDeserialize();
        using Map = std::unordered_map<std::string, int>;
        EXPECT_EQ(static_cast<const Map&>(d), r.expected);
    }
}

}  // namespace
