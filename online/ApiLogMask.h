#pragma once
// Masks credentials in text bound for the log: the given key wherever it stands, and by pattern
// any user key or token in a path ("/api/user/<key>"), a query ("userKey=<key>") or a JSON
// member ("key", "userKey", "receipt", "token", ...). The result is at most kMaxLength
// characters, plus "..." when it was cut.
#include <string>
#include <string_view>

class ApiLogMask {
public:
    static constexpr std::size_t kMaxLength = 2000;
    static constexpr const char* kMask = "***";

    static std::string Mask(std::string_view text, std::string_view currentKey = {});
};
