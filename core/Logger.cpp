#include "core/Logger.h"
#include "core/LogRepeats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using TimePoint = std::chrono::steady_clock::time_point;
constexpr std::chrono::seconds kRepeatWindow{1};
constexpr size_t kMaxRemembered = 256;

// Lines written in the last second, by level and text, with the repeats held back since.
class RepeatFilter {
public:
    struct Out {
        engine::LogLevel level;
        std::string line;
        bool current = false;  // the line being logged (the others are held counts)
    };

    static RepeatFilter& Get() {
        static RepeatFilter filter;
        return filter;
    }

    void SetClock(Logger::Clock clock) {
        std::lock_guard<std::mutex> lock(mutex_);
        clock_ = std::move(clock);
        seen_.clear();
    }

    // The held counts whose second is over (every held count with `all`), oldest first; their
    // lines are forgotten.
    std::vector<Out> TakeHeld(bool all) {
        std::lock_guard<std::mutex> lock(mutex_);
        const TimePoint now = clock_ ? clock_() : std::chrono::steady_clock::now();
        std::vector<std::pair<TimePoint, Out>> due;
        for (auto it = seen_.begin(); it != seen_.end();) {
            Entry& e = it->second;
            if (all || now - e.writtenAt >= kRepeatWindow) {
                if (e.held > 0) due.push_back({e.writtenAt, Out{e.level, Repeated(e.text, e.held)}});
                it = seen_.erase(it);
            } else {
                ++it;
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Out> out;
        for (auto& d : due) out.push_back(std::move(d.second));
        return out;
    }

    // What to write for one line: nothing, the line, or held counts first and then the line.
    std::vector<Out> Take(engine::LogLevel level, std::string text) {
        std::lock_guard<std::mutex> lock(mutex_);
        const TimePoint now = clock_ ? clock_() : std::chrono::steady_clock::now();
        std::vector<Out> out;
        std::string key = std::to_string(static_cast<int>(level)) + ":" + text;
        // Counts held for lines whose second is over are written now, oldest first, before the new line.
        std::vector<std::pair<TimePoint, Out>> due;
        for (auto it = seen_.begin(); it != seen_.end();) {
            Entry& e = it->second;
            if (it->first != key && now - e.writtenAt >= kRepeatWindow) {
                if (e.held > 0) due.push_back({e.writtenAt, Out{e.level, Repeated(e.text, e.held)}});
                it = seen_.erase(it);
            } else {
                ++it;
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& d : due) out.push_back(std::move(d.second));
        auto it = seen_.find(key);
        if (it != seen_.end() && now - it->second.writtenAt < kRepeatWindow) {
            ++it->second.held;
            return out;
        }
        size_t held = it != seen_.end() ? it->second.held : 0;
        if (it == seen_.end() && seen_.size() >= kMaxRemembered) {
            // Too many different lines at once: write what is held and start over.
            for (auto& [k, e] : seen_)
                if (e.held > 0) out.push_back({e.level, Repeated(e.text, e.held)});
            seen_.clear();
        }
        Entry& entry = seen_[key];
        entry = Entry{level, text, now, 0};
        out.push_back({level, held > 0 ? Repeated(text, held) : std::move(text), true});
        return out;
    }

private:
    struct Entry {
        engine::LogLevel level;
        std::string text;  // the line without its time prefix
        TimePoint writtenAt;
        size_t held = 0;
    };
    static std::string Repeated(const std::string& text, size_t held) {
        return text + " (repeated " + std::to_string(held) + (held == 1 ? " more time)" : " more times)");
    }
    std::mutex mutex_;
    Logger::Clock clock_;
    std::unordered_map<std::string, Entry> seen_;
};

std::string Fill(std::string_view tmpl, std::span<const FormatArg> args) {
    try {
        return CompositeFormat(tmpl, args);
    } catch (const std::exception&) {
        // The template does not fit its arguments: keep everything rather than lose the line.
        std::string line(tmpl);
        if (!args.empty()) {
            line += " [";
            for (size_t i = 0; i < args.size(); ++i) {
                if (i) line += ", ";
                try {
                    line += args[i].Render("");
                } catch (...) {
                    line += "?";
                }
            }
            line += "]";
        }
        return line;
    }
}

}  // namespace

void Logger::SetRepeatClock(Clock clock) { RepeatFilter::Get().SetClock(std::move(clock)); }

void FlushLogRepeats(bool all) noexcept {
    try {
        for (auto& out : RepeatFilter::Get().TakeHeld(all))
            engine::Log::Write(out.level, Logger::TimePrefix() + out.line, nullptr);
    } catch (...) {}
}

std::string Logger::TimePrefix() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    int centis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10);
    char buf[96];
    std::snprintf(buf, sizeof(buf), "[%04d/%02d/%02d %02d:%02d:%02d.%02d] ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, centis);
    return buf;
}

std::string Logger::Line(std::string_view tmpl, std::span<const FormatArg> args) {
    return TimePrefix() + Fill(tmpl, args);
}

void Logger::Write(engine::LogLevel level, const engine::Object* context, std::string_view tmpl,
                   std::span<const FormatArg> args) noexcept {
    try {
        for (auto& out : RepeatFilter::Get().Take(level, Fill(tmpl, args))) {
            engine::Log::Write(out.level, TimePrefix() + out.line, out.current ? context : nullptr);
        }
    } catch (...) {}
}
