#pragma once
// The runtime's log. Safe from any thread. Lines go to stderr unless a sink is set
// (tests capture lines with a sink).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line, const Object* context)>;

    static void Write(LogLevel level, std::string_view line, const Object* context = nullptr);
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    // Replaces the sink (empty restores stderr) and returns the previous one. The sink runs under
    // the log's lock: it must not log itself.
    static Sink SetSink(Sink sink);
};

// Captures log lines while alive (test equipment and tools).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    bool Contains(std::string_view part) const;
    void Clear();

private:
    struct Impl;
    Impl* impl_;
    Log::Sink previous_;
};

}  // namespace engine
