#pragma once
// Log lines: "[" + local time "yyyy/MM/dd HH:mm:ss.ff" + "] " + the template filled with the
// arguments by composite formatting, written to the engine log. The template must be a constant
// (a literal or constexpr text): outside text goes in as an argument, never in the template.
// Logging never throws; a template that does not fit its arguments is logged as is, with the
// arguments appended. Safe from any thread.
// A line identical to one written less than a second ago (same level and text) is not written
// again but counted; the next one after that second is written with " (repeated N more times)",
// and a count still held when another line comes after the second is written with the held text.
#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/CompositeFormat.h"
#include "platform/engine/Log.h"

namespace engine {
class Object;
}

// A compile-time constant log template.
class LogTemplate {
public:
    consteval LogTemplate(const char* text) : text_(text) {}
    consteval LogTemplate(std::string_view text) : text_(text) {}
    constexpr std::string_view Text() const { return text_; }

private:
    std::string_view text_;
};

class Logger {
public:
    template <class... A>
    static void Error(LogTemplate t, const A&... a) {
        Emit(engine::LogLevel::Error, nullptr, t, a...);
    }
    template <class... A>
    static void Error(const engine::Object* context, LogTemplate t, const A&... a) {
        Emit(engine::LogLevel::Error, context, t, a...);
    }
    template <class... A>
    static void Warning(LogTemplate t, const A&... a) {
        Emit(engine::LogLevel::Warning, nullptr, t, a...);
    }
    template <class... A>
    static void Warning(const engine::Object* context, LogTemplate t, const A&... a) {
        Emit(engine::LogLevel::Warning, context, t, a...);
    }
    template <class... A>
    static void Message(LogTemplate t, const A&... a) {
        Emit(engine::LogLevel::Info, nullptr, t, a...);
    }
    template <class... A>
    static void Message(const engine::Object* context, LogTemplate t, const A&... a) {
        Emit(engine::LogLevel::Info, context, t, a...);
    }
    template <class... A>
    static void Trace(LogTemplate t, const A&... a) {
        Emit(engine::LogLevel::Info, nullptr, t, a...);
    }
    template <class... A>
    static void Trace(const engine::Object* context, LogTemplate t, const A&... a) {
        Emit(engine::LogLevel::Info, context, t, a...);
    }

    // The line as it would be written (prefix included), for a given local-time prefix source.
    static std::string Line(std::string_view tmpl, std::span<const FormatArg> args);
    // "[yyyy/MM/dd HH:mm:ss.ff] " for now, local time.
    static std::string TimePrefix();

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The clock of the repeat rule (tests drive it by hand); empty restores the steady clock.
    // Also forgets every line seen so far.
    static void SetRepeatClock(Clock clock);

private:
    template <class... A>
    static void Emit(engine::LogLevel level, const engine::Object* context, LogTemplate t, const A&... a) noexcept {
        try {
            if constexpr (sizeof...(A) == 0) {
                Write(level, context, t.Text(), {});
            } else {
                const FormatArg list[] = {FormatArg(a)...};
                Write(level, context, t.Text(), std::span<const FormatArg>(list, sizeof...(A)));
            }
        } catch (...) {}
    }
    static void Write(engine::LogLevel level, const engine::Object* context, std::string_view tmpl,
                      std::span<const FormatArg> args) noexcept;
};
