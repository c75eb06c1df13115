#pragma once
// Test equipment: a plain HTTP browser for the stand-in's sign-in page. It loads the page at
// `url`, submits its form as the page fills it, follows the redirects and returns the status of
// the last answer (-1 when a step fails).
#include <string>

namespace testsupport {

int SubmitSignInPage(const std::string& url);

}  // namespace testsupport
