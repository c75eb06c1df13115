#include "core/Logger.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::string Logger::TimePrefix() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  int centis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10);
  char buf[96];
  std::snprintf(buf, sizeof(buf), "[%04d/%02d/%02d %02d:%02d:%02d.%02d] ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, centis);
  return buf;
}

std::string Logger::Line(std::string_view tmpl, std::span<const FormatArg> args) {
  try {
    return TimePrefix() + CompositeFormat(tmpl, args);
  } catch (const std::exception&) {
    // The template does not fit its arguments: keep everything rather than lose the line.
    std::string line = TimePrefix() + std::string(tmpl);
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

void Logger::Write(engine::LogLevel level, const engine::Object* context, std::string_view tmpl,
                   std::span<const FormatArg> args) noexcept {
  try {
    engine::Log::Write(level, Line(tmpl, args), context);
  } catch (...) {
  }
}
