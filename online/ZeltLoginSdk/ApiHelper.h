/*
 * Builds an HTTP request from a method, an address and form fields, passes it to the sender given
 * at construction, and turns the answer into a record of the caller's type. Judging the answer
 * decides which of the two callbacks runs, and an empty callback is skipped.
 */
#pragma once
// The login SDK's own requests: an HTTP request whose answer goes through the backend's answer
// ladder (the same texts and logs as the REST client's).
#include <functional>
#include <map>
#include <string>

#include "core/serialization/JsonFields.h"
#include "online/ApiAnswer.h"
#include "platform/web/HttpRequest.h"
#include "platform/web/HttpResponse.h"

namespace web {
class HttpClient;
}

namespace ZeltLoginSdk {

enum class ApiHelperMethod { Get = 0, Post = 1, Delete = 2 };

class ApiHelper {
public:
    using Sender = std::function<void(web::HttpRequest, std::function<void(const web::HttpResponse&)>)>;

    explicit ApiHelper(Sender sender) : sender_(std::move(sender)) {}

    // `shownPath` is what the logs show of the address (credentials left out).
    template <class T>
    void DoRequest(ApiHelperMethod method, const std::string& uri, const std::string& shownPath,
                   std::function<void(const T&)> onSuccess, std::function<void(const std::string&)> onError,
                   const std::map<std::string, std::string>& postData = {}) {
        web::HttpRequest request;
        // Anything that is neither Get nor Post ends up as Delete, so a new method needs its own
        // branch here.
        request.method = method == ApiHelperMethod::Get    ? web::HttpMethod::Get
                         : method == ApiHelperMethod::Post ? web::HttpMethod::Post
                                                           : web::HttpMethod::Delete;
        request.url = uri;
        for (const auto& [name, value] : postData) request.AddField(name, value);
        // The answer may come after DoRequest has returned, so the closure owns the path and both
        // callbacks. It does not capture the helper, which need not outlive the request.
        Send(std::move(request), [shownPath, onSuccess = std::move(onSuccess),
                                  onError = std::move(onError)](const web::HttpResponse& response) {
            // T must be default-constructible, readable by ReadJson and have a status member,
            // since the reader below hands that status back for judging.
            T record{};
            auto error = ApiAnswer::Judge(response, shownPath, {}, [&record](const nlohmann::json& document) {
                ReadJson(document, record);
                return record.status;
            });
            if (error) {
                // A returned text means failure; the record, perhaps filled only in part, is then
                // not passed on.
                if (onError) onError(*error);
            } else if (onSuccess) {
                onSuccess(record);
            }
        });
    }

private:
    void Send(web::HttpRequest request, std::function<void(const web::HttpResponse&)> completion) {
        // With an empty sender nothing is sent and neither callback runs.
        if (sender_) sender_(std::move(request), std::move(completion));
    }
    Sender sender_;
};

}  // namespace ZeltLoginSdk
