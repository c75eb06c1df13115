// Backend answers of any shape through the answer ladder and the log mask.
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/ApiAnswer.h"
#include "online/ApiLogMask.h"
#include "core/serialization/JsonFields.h"
#include "online/records/ApiGetShopDataResponse.h"
#include "online/records/ApiGetUserQuestsResponse.h"
#include "online/records/ApiGetUserResponse.h"
#include "online/records/ApiStartSessionResponse.h"
#include "platform/engine/Log.h"

namespace {

// Each call starts from a fresh record, so nothing carries over between response types. The
// callback fills it from the JSON and returns its status for the ladder to judge.
template <class T>
void Judge(const web::HttpResponse& response) {
    T record{};
    ApiAnswer::Judge(response, "/api/user/fuzz-key/x?userKey=fuzz-key", "fuzz-key", [&record](const nlohmann::json& j) {
        ReadJson(j, record);
        return record.status;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs once per process and swaps in an empty log sink, so the many
    // rejected answers do not flood the output.
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
        return true;
    }();
    (void)quiet;
    std::string body(reinterpret_cast<const char*>(data), size);
    web::HttpResponse response;
    response.received = true;
    // The first byte picks the HTTP status: "!{}" is judged as a 500 and "{}" as a 200. The '!'
    // stays in the body.
    response.status = size > 0 && data[0] == '!' ? 500 : 200;
    response.reason = "OK";
    response.body = body;
    Judge<ApiStartSessionResponse>(response);
    Judge<ApiGetUserResponse>(response);
    Judge<ApiGetShopDataResponse>(response);
    Judge<ApiGetUserQuestsResponse>(response);
    // From five bytes up, the input's first four serve as the text to mask, so it is sure to occur
    // in the body. Shorter inputs pass an empty string.
    std::string masked = ApiLogMask::Mask(body, size > 4 ? body.substr(0, 4) : std::string());
    if (masked.size() > ApiLogMask::kMaxLength + 3) __builtin_trap();
    return 0;
}
