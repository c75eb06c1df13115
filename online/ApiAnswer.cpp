#include "online/ApiAnswer.h"

#include "core/Logger.h"
#include "online/ApiLogMask.h"
#include "online/records/ApiResponse.h"
#include "core/serialization/JsonFields.h"

std::optional<std::string> ApiAnswer::Judge(const web::HttpResponse& response, const std::string& path,
                                            const std::string& currentKey, const Reader& read) {
    const std::string shownPath = ApiLogMask::Mask(path, currentKey);
    if (!response.received) {
        Logger::Error("Empty HTTP response from `{0}`...", shownPath);
        // The transport's reason, so that a refused certificate or name is told apart from no network.
        if (web::IsTlsFailure(response.failure)) {
            Logger::Error("TLS {0} failure to `{1}`: {2}", web::HttpFailureName(response.failure), shownPath,
                          ApiLogMask::Mask(response.error, currentKey));
        } else if (!response.error.empty()) {
            Logger::Error("Connection to `{0}` failed: {1}", shownPath, ApiLogMask::Mask(response.error, currentKey));
        }
        return std::string(kUnableToConnect);
    }
    if (!response.IsSuccess()) {
        Logger::Error("Failed HTTP request with code {0} from `{1}`: {2}", response.status, shownPath,
                      ApiLogMask::Mask(response.Text(), currentKey));
        return std::to_string(response.status) + ": " + response.reason;
    }

    nlohmann::json document;
    bool haveRecord = false;
    std::string status;
    const bool blank = response.Text().find_first_not_of(" \t\r\n") == std::string::npos;
    try {
        // An empty body reads as no record, like the JSON literal null.
        if (!blank) document = nlohmann::json::parse(response.Text());
        if (!blank && !document.is_null()) {
            status = read(document);
            haveRecord = true;
        }
    } catch (const std::exception& e) {
        Logger::Error("Unable to parse JSON from `{0}`: {1}...", shownPath, ApiLogMask::Mask(e.what(), currentKey));
    }
    if (!haveRecord) {
        Logger::Error("Invalid HTTP response from `{0}`: {1}", shownPath,
                      ApiLogMask::Mask(response.Text(), currentKey));
        return std::string(kUnknownIssue);
    }
    if (status != "success") {
        ApiErrorResponse error;
        try {
            ReadJson(document, error);
        } catch (const std::exception&) {
            // A refusal whose message is not text still is a refusal.
        }
        Logger::Error("Failed HTTP request with API error '{0}' from: {1}", ApiLogMask::Mask(error.message, currentKey),
                      shownPath);
        // A refusal without a message would leave the caller with nothing to show.
        return error.message.empty() ? std::string(kUnknownIssue) : error.message;
    }
    return std::nullopt;
}
