#pragma once
// Test equipment: the system's Chromium, headless with a fresh profile, opened on one address and
// driven over its DevTools pipe (page script and mouse clicks). Ends its process group on
// destruction.
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/types.h>

#include "tests/support/TempDir.h"

namespace testsupport {

class HeadlessChromium {
public:
    // The "chromium" program on PATH; empty when it is not installed.
    static std::string Program();

    explicit HeadlessChromium(const std::string& url);
    ~HeadlessChromium();
    HeadlessChromium(const HeadlessChromium&) = delete;
    HeadlessChromium& operator=(const HeadlessChromium&) = delete;

    bool Started() const { return pid_ > 0; }
    // The value of a page expression, evaluated in the page that is open now.
    std::optional<nlohmann::json> Evaluate(const std::string& expression,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until an element matches `selector`, then presses and releases the left button on its
    // centre, as a person's click.
    bool Click(const std::string& selector, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The page's address (after redirects).
    std::string Location();
    // What the browser printed, for a failure message.
    std::string Log() const;

private:
    std::optional<nlohmann::json> Call(const std::string& method, nlohmann::json params, bool inPage,
                                       std::chrono::milliseconds timeout);
    bool Attach(std::chrono::milliseconds timeout);
    bool Send(const nlohmann::json& message);

    TempDir dir_;
    pid_t pid_ = -1;    // -1 once reaped
    pid_t group_ = -1;  // the browser's process group
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    int nextId_ = 1;
    std::string pending_;
    std::string sessionId_;
};

}  // namespace testsupport
