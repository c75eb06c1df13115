/*
 * Passes a line to the installed sink, or to stderr when there is none, holding one process-wide
 * mutex so that writes and sink changes do not overlap. LogCapture installs a sink on
 * construction, collects lines under a mutex of its own, and puts the previous sink back on
 * destruction. Nested captures must therefore end in reverse order, or a restored sink could point
 * at freed storage.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line, const Object* context) {
    std::lock_guard<std::mutex> lock(LogMutex());
    if (CurrentSink()) {
        // An exception thrown by the sink is dropped, so it does not reach the code that logged;
        // the line is not repeated on stderr.
        try {
            CurrentSink()(level, line, context);
        } catch (...) {}
        return;
    }
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : impl_(new Impl) {
    Impl* impl = impl_;
    previous_ = Log::SetSink([impl](LogLevel level, std::string_view line, const Object*) {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->lines.push_back({level, std::string(line)});
    });
}

LogCapture::~LogCapture() {
    // Swapping the sink waits for the log's lock, so no write is still using impl_ when it is
    // deleted.
    Log::SetSink(std::move(previous_));
    delete impl_;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->lines;
}

bool LogCapture::Contains(std::string_view part) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (auto& l : impl_->lines)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->lines.clear();
}

}  // namespace engine
