/*
 * Checks the text helpers, the formatter and the logger against exact expected output. The table
 * tests loop over a vector of cases and tag failures with the input, so a new behaviour usually
 * needs just a new row. The logger tests gather written lines in an engine::LogCapture. The two
 * repeat tests also replace the logger's clock with a local variable, so the one-second window for
 * repeated lines is stepped by hand. That clock is shared logger state and is reset before the
 * variable goes away.
 */
#include <gtest/gtest.h>

#include "core/ColorManager.h"
#include "core/CompositeFormat.h"
#include "core/Formatter.h"
#include "core/IntExtensions.h"
#include "core/LogRepeats.h"
#include "core/Logger.h"
#include "core/StringExtensions.h"
#include "platform/engine/Log.h"

namespace {

TEST(Formatting, DurationTables) {
    struct Case {
        uint32_t seconds;
        const char* clock;
        const char* human;
    };
    // The clock form lets hours run past a day, while the human form keeps at most its two largest
    // units. 249 s is 4 * 60 + 9, giving "4:09" with padded seconds but unpadded minutes. 3725 s
    // gives "1:02:05" but "1h 2m", dropping the 5 s, and 190800 s gives "53:00:00" but "2d 5h".
    for (auto c : std::vector<Case>{{0, "0:00", "0s"},
                                    {5, "0:05", "5s"},
                                    {9, "0:09", "9s"},
                                    {59, "0:59", "59s"},
                                    {249, "4:09", "4m 9s"},
                                    {600, "10:00", "10m 0s"},
                                    {750, "12:30", "12m 30s"},
                                    {3599, "59:59", "59m 59s"},
                                    {3600, "1:00:00", "1h 0m"},
                                    {3725, "1:02:05", "1h 2m"},
                                    {10800, "3:00:00", "3h 0m"},
                                    {86400, "24:00:00", "1d 0h"},
                                    {2 * 86400 + 5 * 3600, "53:00:00", "2d 5h"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Formatter::DurationToClock(c.seconds), c.clock);
        EXPECT_EQ(Formatter::DurationToHumanReadable(c.seconds), c.human);
        EXPECT_EQ(Formatter::DurationToClock(static_cast<int32_t>(c.seconds)), c.clock);
        EXPECT_EQ(Formatter::DurationToClock(static_cast<float>(c.seconds) + 0.9f), c.clock);  // truncates
    }
    // Converting a negative or NaN float to an unsigned integer is undefined in C++, so such input
    // needs its own path to zero.
    EXPECT_EQ(Formatter::DurationToClock(-1.5f), "0:00");
    EXPECT_EQ(Formatter::DurationToHumanReadable(std::nanf("")), "0s");
}

TEST(Formatting, IsoDates) {
    using namespace std::chrono;
    // Adding microseconds makes the sum a microsecond time point, so fractions compare exactly:
    // ".123" must become 123000 us, not 123.
    auto at = [](int y, unsigned mo, unsigned d, int h, int mi, int s, int us) {
        return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s} + microseconds{us};
    };
    struct Case {
        const char* text;
        DateTime expected;
    };
    for (auto c : std::vector<Case>{{"2023-05-01 10:20:30.123456", at(2023, 5, 1, 10, 20, 30, 123456)},
                                    {"2023-05-01T10:20:30.123Z", at(2023, 5, 1, 10, 20, 30, 123000)},
                                    {"2023-05-01T10:20:30Z", at(2023, 5, 1, 10, 20, 30, 0)},
                                    {"2023-05-01 10:20:30", at(2023, 5, 1, 10, 20, 30, 0)},
                                    {"2024-02-29 00:00:00", at(2024, 2, 29, 0, 0, 0, 0)}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Formatter::ISOToDateTime(c.text), c.expected);
    }
    // The accepted shapes are narrow: the T form needs its Z, a fraction of two digits is refused,
    // and so is a numeric offset. Fields are range-checked against the calendar too, so 29
    // February fails in 2023 but passes in 2024 above.
    for (const char* bad :
         {"", "2023-05-01", "2023-05-01T10:20:30", "2023-13-01 10:20:30", "2023-02-29 10:20:30", "2023-05-01 24:00:00",
          "2023-05-01 10:20:30.12", "2023-05-01T10:20:30.123+01:00", "x023-05-01 10:20:30"}) {
        SCOPED_TRACE(bad);
        // EXPECT_THROW would check just the type; catching by hand also pins the message, which is
        // the same for all of these inputs.
        try {
            Formatter::ISOToDateTime(bad);
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Failed to parse DateTime");
        }
    }
}

TEST(Formatting, HexColours) {
    struct Case {
        const char* text;
        float r, g, b, a;
    };
    // The prefix is optional and alpha defaults to 1. "#1122334" has seven digits: the lone last
    // one forms no pair and is ignored, so alpha stays 1 instead of becoming 4 / 255.
    for (auto c : std::vector<Case>{{"#FF8000", 1, 128 / 255.f, 0, 1},
                                    {"0x00FF0080", 0, 1, 0, 128 / 255.f},
                                    {"ff8000", 1, 128 / 255.f, 0, 1},
                                    {"#11223344", 17 / 255.f, 34 / 255.f, 51 / 255.f, 68 / 255.f},
                                    {"#1122334", 17 / 255.f, 34 / 255.f, 51 / 255.f, 1}}) {
        SCOPED_TRACE(c.text);
        engine::Color col = ColorManager::FromHex(std::string_view(c.text));
        EXPECT_NEAR(col.r, c.r, 1e-6f);
        EXPECT_NEAR(col.g, c.g, 1e-6f);
        EXPECT_NEAR(col.b, c.b, 1e-6f);
        EXPECT_NEAR(col.a, c.a, 1e-6f);
    }
    // Three-digit shorthand is not expanded, and a space between digits is an error rather than
    // being skipped.
    for (const char* bad : {"", "#FFF", "#GG0000", "#12 456"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ColorManager::FromHex(std::string_view(bad)), std::invalid_argument);
    }
    // The integer form has red and alpha in its outer bytes. Read with alpha first, 0xFF0000FF
    // would come out as opaque blue.
    engine::Color red = ColorManager::FromHex(0xFF0000FFu);
    EXPECT_EQ(red, engine::Color(1, 0, 0, 1));
}

TEST(Formatting, NumbersAndText) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Bad text gives 0 instead of an exception, and that includes a minus sign, a leading space
    // and a thousands comma. A fraction is cut, not rounded, so "12.9" is 12. Overflow also gives
    // 0 rather than a clamped maximum.
    for (auto c : std::vector<Case>{{"12.9", 12},
                                    {"-3", 0},
                                    {"42", 42},
                                    {"0.5", 0},
                                    {".5", 0},
                                    {"7.", 7},
                                    {"", 0},
                                    {" 1", 0},
                                    {"1,000", 0},
                                    {"1.2.3", 0},
                                    {"abc", 0},
                                    {"99999999999", 0},
                                    {"2147483647", 2147483647}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IntExtensions::ParseStringValue(c.text), c.value);
    }
    EXPECT_EQ(StringExtensions::ToCapitalizeFirstLetter(""), "");
    EXPECT_EQ(StringExtensions::ToCapitalizeFirstLetter("hello world"), "Hello world");
    // The first letter takes two bytes in UTF-8, so a conversion by single bytes must not damage
    // it.
    EXPECT_EQ(StringExtensions::ToCapitalizeFirstLetter("Éa"), "Éa");
    // Capitals keep the accented letters of the packaged languages whole.
    for (auto [text, upper] :
         std::vector<std::pair<const char*, const char*>>{{"Código", "CÓDIGO"},
                                                          {"reunião de emergência", "REUNIÃO DE EMERGÊNCIA"},
                                                          {"añadir ç", "AÑADIR Ç"},
                                                          {"÷ ü", "÷ Ü"},
                                                          {"시작 ok", "시작 OK"},
                                                          {"é\xC3", "É\xC3"},
                                                          {"", ""}}) {
        // The division sign (U+00F7) lies among the lower-case Latin-1 letters; a blanket
        // subtraction of 0x20 would turn it into a multiplication sign. The lone \xC3 is a lead
        // byte with nothing after it and must be copied through without reading past the end.
        EXPECT_EQ(StringExtensions::ToUpper(text), upper) << text;
    }
}

TEST(Formatting, CompositeFormat) {
    // The one-byte underlying type matters: the value must print as the number 4, not as the
    // character with code 4.
    enum class Mode : uint8_t { Fishing = 4 };
    struct Case {
        // Filled while the table is being built, so one throwing format call ends the test before
        // a single row is compared.
        std::string got;
        const char* expected;
    };
    // Some results are easy to break. "{0:D3}" counts digits without the sign, so -5 gives "-005".
    // "{0:F1}" rounds halves away from zero: 2.25 is exact in binary and gives "2.3", where
    // half-to-even would give "2.2". A positive width aligns right and a negative one left. 0.1f
    // must be printed as a float, since widened to double it would show extra digits.
    for (auto c : std::vector<Case>{{StringFormat("Sounds/UI/{0}", "click"), "Sounds/UI/click"},
                                    {StringFormat("{1}-{0}-{1}", 1, "b"), "b-1-b"},
                                    {StringFormat("{0:D2}:{1:D2}", 5, 7), "05:07"},
                                    {StringFormat("{0:D3}", -5), "-005"},
                                    {StringFormat("{0:F1}", 2.25), "2.3"},
                                    {StringFormat("{0:F2}", 1.0f), "1.00"},
                                    {StringFormat("{0:N0}", 1234567), "1,234,567"},
                                    {StringFormat("{0:N2}", -1234.5), "-1,234.50"},
                                    {StringFormat("{0:X4}", 255), "00FF"},
                                    {StringFormat("{0:x}", -1), "ffffffff"},
                                    {StringFormat("{0:P0}", 0.25), "25 %"},
                                    {StringFormat("{0:0.00}", 3.14159), "3.14"},
                                    {StringFormat("{0:0.##}", 2.5), "2.5"},
                                    {StringFormat("{0:00}", 7), "07"},
                                    {StringFormat("{0:#,0}", 12345), "12,345"},
                                    {StringFormat("{0,5}|{1,-3}|", 42, "a"), "   42|a  |"},
                                    {StringFormat("{{literal}} {0}", 1), "{literal} 1"},
                                    {StringFormat("{0} {1}", true, 'x'), "True x"},
                                    {StringFormat("{0}", 0.1f), "0.1"},
                                    {StringFormat("{0}", 1e20), "1E+20"},
                                    {StringFormat("{0}", Mode::Fishing), "4"},
                                    {StringFormat("{0}", std::runtime_error("oops")), "oops"},
                                    {StringFormat("{0}", "text with {braces} and {0}"), "text with {braces} and {0}"},
                                    {StringFormat("no args"), "no args"}}) {
        // Inserted text is not scanned again, so braces inside an argument come out unchanged.
        EXPECT_EQ(c.got, c.expected);
    }
    // One argument is passed, so "{1}" fails on its index; the others fail on their syntax.
    for (const char* bad : {"{0", "{1}", "{}", "}", "{a}", "{0,}", "{0:D2"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StringFormat(bad, 1), FormatError);
    }
    // D takes integers; a double is refused, not truncated.
    EXPECT_THROW(StringFormat("{0:D2}", 1.5), FormatError);
}

TEST(Formatting, LoggerLinesNeverThrow) {
    engine::LogCapture logs;
    // Unbalanced braces are harmless here because this text is passed as an argument, never as the
    // template.
    std::string outside = "player says {0} and {oops} }{";
    Logger::Error("Unable to connect: {0}", std::runtime_error("refused"));
    Logger::Warning("Chat from {0}: {1}", "Ann", outside);
    Logger::Message("Mismatched {0} {1}", 1);  // template that does not fit: kept, not thrown
    Logger::Trace("plain");
    auto lines = logs.Lines();
    // Fatal on purpose: the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u);
    // "[yyyy/MM/dd HH:mm:ss.ff] "
    auto hasPrefix = [](const std::string& t) {
        // Each d stands for a digit; the other characters must match literally.
        const std::string shape = "[dddd/dd/dd dd:dd:dd.dd] ";
        if (t.size() < shape.size()) return false;
        // The cast is needed because isdigit is undefined for negative char values.
        for (size_t i = 0; i < shape.size(); ++i)
            if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != shape[i]) return false;
        return true;
    };
    for (auto& l : lines) EXPECT_TRUE(hasPrefix(l.text)) << l.text;
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(lines[0].text.ends_with("] Unable to connect: refused"));
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_TRUE(lines[1].text.ends_with("] Chat from Ann: player says {0} and {oops} }{"));
    // When formatting fails, the raw template is kept and the arguments follow in brackets, so
    // nothing is lost.
    EXPECT_TRUE(lines[2].text.ends_with("] Mismatched {0} {1} [1]"));
    EXPECT_EQ(lines[3].level, engine::LogLevel::Info);
}

}  // namespace

namespace {

TEST(Formatting, ARepeatedLineIsWrittenOnceThenAtMostOnceASecondWithItsCount) {
    using namespace std::chrono;
    steady_clock::time_point now{};
    // The lambda reads the local by reference, so assigning to it moves the logger's time.
    Logger::SetRepeatClock([&] { return now; });
    engine::LogCapture logs;
    const char* flood = "Failed to handle party state update because not in party...";
    struct Step {
        double at;  // seconds
        int count;  // identical lines logged at that time
        const char* line;
        std::vector<std::string> written;  // what reaches the log, without the time prefix
    };
    const std::string f = flood;
    // At 0.0 one line is written and 19999 are held; 0.999 adds one, so the line written at 1.0
    // reports 20000 and starts a new second, which holds back the one at 1.5. At 2.3 an unrelated
    // line first releases both overdue counts. A count released that way opens no new window, so
    // the flood at 2.4 appears at once and without a suffix.
    const Step steps[] = {
        {0.0, 20000, flood, {f}},
        {0.999, 1, flood, {}},
        {1.0, 1, flood, {f + " (repeated 20000 more times)"}},
        {1.2, 1, "other line", {"other line"}},
        {1.5, 1, flood, {}},
        {1.9, 3, "other line", {}},
        {2.3, 1, "third line", {f + " (repeated 1 more time)", "other line (repeated 3 more times)", "third line"}},
        {2.4, 1, flood, {f}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        // Drops the output of the previous step, so the comparison covers just this one.
        logs.Clear();
        now = steady_clock::time_point{} + duration_cast<steady_clock::duration>(duration<double>(s.at));
        for (int i = 0; i < s.count; ++i) Logger::Error("{0}", s.line);
        std::vector<std::string> got;
        // The time prefix contains no earlier "] ", so the first match is where the message
        // starts.
        for (const auto& l : logs.Lines()) got.push_back(l.text.substr(l.text.find("] ") + 2));
        EXPECT_EQ(got, s.written);
    }
    // The level is part of the line: the same text as a warning is another line.
    logs.Clear();
    Logger::Warning("{0}", flood);
    // The clock still stands at 2.4, when the error was written, so an entry shared by both levels
    // would give zero lines here.
    EXPECT_EQ(logs.Lines().size(), 1u);
    // Must happen before the return, as the installed lambda refers to a local variable.
    Logger::SetRepeatClock(nullptr);
}

}  // namespace

namespace {

// When logging goes quiet the held count still reaches the log: by the timer once its second is
// over, or at quit at once.
TEST(Formatting, AHeldRepeatCountIsWrittenWhenLoggingGoesQuiet) {
    using namespace std::chrono;
    steady_clock::time_point now{};
    Logger::SetRepeatClock([&] { return now; });
    engine::LogCapture logs;
    // Reads and empties the capture, so each call returns what was written since the last one.
    auto written = [&] {
        std::vector<std::string> got;
        for (const auto& l : logs.Lines()) got.push_back(l.text.substr(l.text.find("] ") + 2));
        logs.Clear();
        return got;
    };
    // The first goes out at once and the other three are held.
    for (int i = 0; i < 4; ++i) Logger::Error("{0}", "flood");
    EXPECT_EQ(written(), std::vector<std::string>{"flood"});
    now += milliseconds(500);
    FlushLogRepeats();
    EXPECT_TRUE(written().empty()) << "its second is not over";
    now += milliseconds(500);
    FlushLogRepeats();
    EXPECT_EQ(written(), std::vector<std::string>{"flood (repeated 3 more times)"});
    FlushLogRepeats();
    EXPECT_TRUE(written().empty()) << "written once";
    // At quit the count goes out at once.
    Logger::Warning("{0}", "flood");
    Logger::Warning("{0}", "flood");
    // Discards the line written at once, leaving just the held count for the next check.
    written();
    // The clock has not moved since the warnings, so it is the argument that overrides the
    // one-second wait.
    FlushLogRepeats(true);
    EXPECT_EQ(written(), std::vector<std::string>{"flood (repeated 1 more time)"});
    Logger::SetRepeatClock(nullptr);
}

}  // namespace
