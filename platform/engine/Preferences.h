#pragma once
// The key-value preference store: one SQLite table (WAL, synchronous NORMAL), int, float and
// string values, each write committed before it returns. A failed write is logged and comes
// back as a failed Status. A key holds one type: reading it as another type gives the default.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
public:
    // path "" or ":memory:" keeps the store in memory (tests, tools).
    static Result<std::unique_ptr<Preferences>> Open(const std::string& path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    const std::string& Path() const { return path_; }
    bool InMemory() const { return path_.empty() || path_ == ":memory:"; }

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool Has(std::string_view key) const;

    Status SetInt(std::string_view key, int32_t value);
    Status SetFloat(std::string_view key, float value);
    Status SetString(std::string_view key, std::string_view value);
    // Deleting an absent key succeeds.
    Status Delete(std::string_view key);

private:
    enum class Kind : int { Int = 1, Float = 2, String = 3 };
    explicit Preferences(std::string path);
    Status Put(std::string_view key, Kind kind, const void* value);
    bool Get(std::string_view key, Kind kind, std::string* text, int64_t* integer, double* real) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
};

}  // namespace engine
