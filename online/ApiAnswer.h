#pragma once
// The answer ladder shared by every backend request: turns an HTTP answer into a record or into
// the one error text the caller gets, logging each failure with credentials masked.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/web/HttpResponse.h"

class ApiAnswer {
public:
    static constexpr const char* kUnableToConnect = "Unable to connect to server";
    static constexpr const char* kUnknownIssue = "We encountered an unknown issue, please try again later";

    // Reads the parsed body into the caller's record and returns its `status`; throws on a
    // member of the wrong kind.
    using Reader = std::function<std::string(const nlohmann::json&)>;

    // Runs the ladder; returns the error text, or nothing when the record was read with status
    // "success". `path` is the request's path and query; `currentKey` is masked in every line.
    static std::optional<std::string> Judge(const web::HttpResponse& response, const std::string& path,
                                            const std::string& currentKey, const Reader& read);
};
