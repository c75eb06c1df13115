/*
 * Fetches a sign-in page over plain HTTP, finds its post form by regex, and posts the hidden
 * fields back with their HTML escapes undone. One client serves both requests.
 */
#include "tests/support/SignInForm.h"

#include <httplib.h>

#include <regex>

namespace testsupport {
namespace {

std::string HtmlUnescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    // The ampersand goes last, so "&amp;lt;" becomes "&lt;" and not "<". The search resumes after
    // each replacement, so inserted text is not scanned again for the same entity.
    for (const auto& [from, to] : entities) {
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += std::char_traits<char>::length(to))
            text.replace(at, std::char_traits<char>::length(from), to);
    }
    return text;
}

}  // namespace

int SubmitSignInPage(const std::string& url) {
    // Splits the URL into origin and path; https or a URL without a path does not match and gives
    // -1.
    const std::regex origin(R"(^(http://[^/]+)(/.*)$)");
    std::smatch parts;
    if (!std::regex_match(url, parts, origin)) return -1;
    httplib::Client client(parts[1].str());
    auto page = client.Get(parts[2].str());
    if (!page || page->status != 200) return -1;
    std::smatch form;
    if (!std::regex_search(page->body, form, std::regex(R"re(<form method="post" action="([^"]*)">)re"))) return -1;
    httplib::Params fields;
    const std::regex hidden(R"re(<input type="hidden" name="([^"]*)" value="([^"]*)">)re");
    for (std::sregex_iterator it(page->body.begin(), page->body.end(), hidden), end; it != end; ++it)
        fields.emplace(HtmlUnescape((*it)[1].str()), HtmlUnescape((*it)[2].str()));
    client.set_follow_location(true);
    auto answer = client.Post(HtmlUnescape(form[1].str()), fields);
    return answer ? answer->status : -1;
}

}  // namespace testsupport
