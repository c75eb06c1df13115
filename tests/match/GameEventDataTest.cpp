/*
 * Both record types must accept a whole number from 0 to 255 under their own key and give an empty
 * optional for any other input in the tables.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "match/GameEventData.h"

namespace {

// The two records of an event's data read their byte field; anything else is refused with a
// reason.
TEST(GameEventData, TheReportAndMeetingRecordsReadTheirByteField) {
    // An empty id marks JSON that must be refused, so one table holds both outcomes.
    struct Case {
        const char* json;
        std::optional<int> id;
    };
    // The range is tested on both sides of each end: 0 and 255 parse, while -1 and 256 are
    // refused.
    const Case reports[] = {{R"({"reporterId": 3})", 3},
                            {R"({"reporterId": 0})", 0},
                            {R"({"reporterId": 255})", 255},
                            {R"({"reporterId": 256})", {}},
                            {R"({"reporterId": -1})", {}},
                            {R"({"reporterId": "3"})", {}},
                            {R"({"callerId": 3})", {}},
                            {"[3]", {}},
                            {"not json", {}},
                            {"", {}}};
    for (const Case& c : reports) {
        std::string error;
        const auto r = GameEventDataBodyReported::FromJson(c.json, error);
        EXPECT_EQ(r.has_value(), c.id.has_value()) << c.json;
        if (r && c.id) {
            EXPECT_EQ(r->reporterId, *c.id) << c.json;
        }
        // The error string starts empty for each case, so text in it can only come from this
        // parse.
        if (!r) {
            EXPECT_FALSE(error.empty()) << c.json;
        }
    }
    const Case meetings[] = {{R"({"callerId": 7})", 7}, {R"({"callerId": 7.5})", {}}, {R"({"reporterId": 7})", {}}};
    for (const Case& c : meetings) {
        std::string error;
        const auto r = GameEventDataMeetingCalled::FromJson(c.json, error);
        EXPECT_EQ(r.has_value(), c.id.has_value()) << c.json;
        if (r && c.id) {
            EXPECT_EQ(r->callerId, *c.id) << c.json;
        }
    }
}

}  // namespace
