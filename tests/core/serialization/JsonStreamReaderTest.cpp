// The game data document read straight from its text must give what the tree reader gives: the
// same record for every text it takes, the same error text for every text it refuses.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/data/GameDataDocument.h"
#include "core/serialization/JsonFormatter.h"

namespace {

using namespace std::string_literals;

// The result of either reader in a form that can be compared: acceptance as a flag, and the record
// or the error as text. One string comparison then covers both the accepted and the refused texts.
struct Outcome {
    bool read = false;
    std::string text;  // the record as JSON, or the error
};

// Only JsonReadError counts as a refusal. Any other exception escapes and fails the test.
Outcome Streamed(const std::string& json) {
    try {
        return {true, JsonFormatter::ToJson(GameDataDocument::Parse(json))};
    } catch (const JsonReadError& e) {
        return {false, e.what()};
    }
}

// The reference side: the text goes through the general JSON reader instead of the document's own
// Parse.
Outcome Tree(const std::string& json) {
    try {
        auto doc = JsonFormatter::FromJson<GameDataDocument>(json);
        // Null list entries are dropped before the comparison, so that a row such as
        // [null,{"id":3},null] is compared as one cosmetic on both sides.
        doc.DropNullEntries();
        return {true, JsonFormatter::ToJson(doc)};
    } catch (const JsonReadError& e) {
        return {false, e.what()};
    }
}

// The depth includes the outer object: Nested(3) gives {"unknown":[[]]}. It has to be at least 2,
// since 1 leaves the member without a value and 0 turns the repeat count into a huge unsigned
// number.
std::string Nested(int depth) {
    return R"({"unknown":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

// Each text goes through both readers. The expected flag in the table catches an error the two
// share, which comparing them with each other would miss.
TEST(JsonStreamReader, AgreesWithTheTreeOnEveryText) {
    struct Row {
        std::string json;
        bool reads;  // as JSON and the records' kinds have it
    };
    // Plain literals are used where a row needs raw bytes, since raw literals do not process \x.
    // The s suffix keeps embedded zero bytes, which would otherwise end the string. Among the
    // refused bytes, C0 AF is an overlong form, ED A0 80 a surrogate, F4 90 80 80 lies above
    // U+10FFFF and E2 82 is cut short. Among the numbers, 2e2 fits the id because it is the whole
    // number 200, 256 is one past its limit, and 3.5e38 exceeds the largest float, about 3.4e38.
    // Nesting is accepted at 128 levels and refused at 129.
    const Row rows[] = {
        // Strings: escapes, code points, raw UTF-8, escaped names.
        {R"({"version":"a\"b\\c\/d\b\f\n\r\t"})", true},
        {R"({"version":"\u00e9\ud83d\ude00\u0000"})", true},
        {"{\"version\":\"\xC3\xA9\xF0\x9F\x98\x80\x7F\"}", true},
        {R"({"vers\u0069on":"x"})", true},
        {R"({"version":"a)", false},
        {R"({"version":"\x"})", false},
        {R"({"version":"\u12"})", false},
        {R"({"version":"\ud800"})", false},
        {R"({"version":"\ud800\u0041"})", false},
        {R"({"version":"\udc00"})", false},
        {"{\"version\":\"\xC0\xAF\"}", false},
        {"{\"version\":\"\xED\xA0\x80\"}", false},
        {"{\"version\":\"\xF4\x90\x80\x80\"}", false},
        {"{\"version\":\"\xE2\x82\"}", false},
        {"{\"version\":\"a\nb\"}", false},
        // Numbers: kinds, bounds, forms.
        {R"({"colors":[{"id":255},{"id":2e2},{"id":0}]})", true},
        {R"({"tasks":[{"priority":-0},{"priority":-2147483648},{"priority":2147483647}]})", true},
        {R"({"taskActions":[{"globalWaitTime":18446744073709551616},{"globalWaitTime":1.5E-3},{"globalWaitTime":-7}]})",
         true},
        {R"({"colors":[{"id":256}]})", false},
        {R"({"colors":[{"id":-1}]})", false},
        {R"({"tasks":[{"priority":2147483648}]})", false},
        {R"({"tasks":[{"priority":-2147483649}]})", false},
        {R"({"tasks":[{"priority":1.5}]})", false},
        {R"({"taskActions":[{"globalWaitTime":3.5e38}]})", false},
        {R"({"taskActions":[{"globalWaitTime":1e400}]})", false},
        {R"({"colors":[{"id":01}]})", false},
        {R"({"taskActions":[{"globalWaitTime":-}]})", false},
        {R"({"taskActions":[{"globalWaitTime":1.}]})", false},
        {R"({"taskActions":[{"globalWaitTime":1e}]})", false},
        {R"({"taskActions":[{"globalWaitTime":.5}]})", false},
        {R"({"taskActions":[{"globalWaitTime":+1}]})", false},
        // Kinds of values and names.
        {R"({"cosmetics":[{"type":"hat","hideBaseSkinMesh":false},{"type":3,"rarity":null}]})", true},
        {R"({"cosmetics":[{"type":"Hatt"}]})", false},
        {R"({"cosmetics":[{"type":true}]})", false},
        {R"({"cosmetics":[{"hideBaseSkinMesh":1}]})", false},
        {R"({"cosmetics":[{"sku":7}]})", false},
        {R"({"cosmetics":{"id":1}})", false},
        {R"({"fishingItems":[{"skinVariation":{"rgbDeviation":{"y":0.5}}}]})", true},
        {R"({"fishingItems":[{"skinVariation":{"rgbDeviation":{"x":"1"}}}]})", false},
        {R"({"fishingItems":[{"skinVariation":{"rgbDeviation":[1,1,1]}}]})", false},
        {R"({"cosmetics":[null,{"id":3},null],"maps":null,"version":null})", true},
        {R"({"gameConfigurations":{"wereWolfSettings":[{"type":7,"options":{"b":1,"a":-2,"b":3.5,"s":"\u00e9","n":null,"l":[true,false,{}]}}]}})",
         true},
        {R"({"gameConfigurations":{"wereWolfSettings":[{"options":null}]}})", true},
        {R"({"unknown":{"a":[1,{"b":null}],"c":"\u0041","d":-1.5e-3},"version":"v"})", true},
        {R"({"unknown":[tru]})", false},
        {R"({"unknown":"\ud800"})", false},
        {R"([1,2])", false},
        {R"(null)", true},
        {R"("text")", false},
        // Repeated members: the last counts, even over an error in an earlier one.
        {R"({"version":"a","version":"b"})", true},
        {R"({"version":"a","version":null})", true},
        {R"({"fishingItems":[{"skinVariation":{"rgbDeviation":{"x":2}},"skinVariation":{"code":"fff"}}]})", true},
        {R"({"cosmetics":[{"id":"x"}],"cosmetics":[{"id":2}]})", true},
        {R"({"fishingItems":[{"skinVariation":{"rgbDeviation":{"x":2,"x":3}}}]})", true},
        // Structure.
        {" \r\n\t{ \"version\" : \"x\" , \"colors\" : [ ] } \n", true},
        {"\xEF\xBB\xBF{\"version\":\"x\"}", true},
        {R"({"colors":[{"id":1,}]})", false},
        {R"({"cosmetics":[{"id":1},]})", false},
        {R"({"version" "x"})", false},
        {R"({"version":"x")", false},
        {R"({"version":"x"} x)", false},
        {"{\"version\":\"x\"}\0 x"s, true},  // a zero byte ends the text, as in the tree parser
        {"{\"version\":\0\"x\"}"s, false},
        {R"({'version':'x'})", false},
        {"", false},
        {"  ", false},
        {Nested(128), true},
        {Nested(129), false},
    };
    for (const auto& r : rows) {
        // Rows have no names, so the text itself marks the failing one.
        SCOPED_TRACE(r.json);
        Outcome streamed = Streamed(r.json);
        Outcome tree = Tree(r.json);
        // On a mismatch the message shows the record that was wrongly accepted or the error that
        // was wrongly raised.
        EXPECT_EQ(streamed.read, r.reads) << streamed.text;
        EXPECT_EQ(streamed.read, tree.read);
        // For refused texts this compares the error messages, so a change of wording in one reader
        // has to be made in the other too.
        EXPECT_EQ(streamed.text, tree.text);
    }
}

// Fixes the decoded values by hand. The table above compares the readers with each other and
// cannot show that a value they agree on is right.
TEST(JsonStreamReader, DecodesStringsAndNumbersAsJsonDefinesThem) {
    auto doc = GameDataDocument::Parse(
        R"({"version":"\u00e9\ud83d\ude00\"\\\/\n","colors":[{"id":2e2,"internalName":"\u0041b"}],)"
        R"("tasks":[{"priority":-0},{"priority":-2147483648}],"taskActions":[{"globalWaitTime":1.5E-3}]})");
    // The pair d83d de00 joins into one code point, 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // which is the four bytes F0 9F 98 80. U+00E9 takes the two bytes C3 A9. The escaped slash
    // becomes a plain one.
    EXPECT_EQ(doc.version, "\xC3\xA9\xF0\x9F\x98\x80\"\\/\n");
    // The sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(doc.colors.size(), 1u);
    // An exponent is fine for an integer field as long as the value is whole.
    EXPECT_EQ(doc.colors[0]->id, 200);
    EXPECT_EQ(doc.colors[0]->internalName, "Ab");
    ASSERT_EQ(doc.tasks.size(), 2u);
    EXPECT_EQ(doc.tasks[0]->priority, 0);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(doc.tasks[1]->priority, -2147483647 - 1);
    ASSERT_EQ(doc.taskActions.size(), 1u);
    // Compared exactly: the reader has to land on the same float as the compiler does for this
    // literal, not merely close to it.
    EXPECT_EQ(doc.taskActions[0]->globalWaitTime, 0.0015f);
}

}  // namespace
