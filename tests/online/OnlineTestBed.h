#pragma once
// Test bed of the online services: an engine with an in-memory preference store, the REST
// stand-in on a loopback port, the REST client pointed at it, and a guard that fails the test
// program when any log line of it carries a user key.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/ApiService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/web/HttpSystem.h"
#include "tools/standin/backend/BackendStandIn.h"

namespace onlinetest {

// Every user key the suite uses: the stand-in's sample users and the keys tests make up.
inline std::set<std::string> KnownUserKeys() {
    std::set<std::string> keys{"uk-test-guarded-0001", "uk-refused-9f8e7d"};
    std::ifstream in(standin::BackendStandIn::DefaultDataDir() + "/users.json");
    auto users = nlohmann::json::parse(in, nullptr, false);
    if (users.is_array()) {
        for (const auto& user : users) {
            if (user.is_object() && user.contains("key") && user["key"].is_string())
                keys.insert(user["key"].get<std::string>());
        }
    }
    return keys;
}

// Records every log line of the program and checks them at its end.
class UserKeyLogGuard : public ::testing::Environment {
public:
    static UserKeyLogGuard& Get() {
        static UserKeyLogGuard* guard = [] {
            auto* g = new UserKeyLogGuard;
            ::testing::AddGlobalTestEnvironment(g);
            return g;
        }();
        return *guard;
    }
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line, const engine::Object*) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        auto keys = KnownUserKeys();
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_) {
            for (const auto& key : keys)
                EXPECT_EQ(line.find(key), std::string::npos) << "user key in log line: " << line;
        }
        EXPECT_FALSE(keys.empty());
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }
    // Lines logged since `from` (an earlier Count()).
    std::vector<std::string> LinesSince(std::size_t from) {
        std::lock_guard lock(mutex_);
        return {lines_.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines_.size())), lines_.end()};
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

inline const bool kGuardRegistered = (UserKeyLogGuard::Get(), true);

inline engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.preferencesPath = "";
    config.randomSeed = 7;
    return config;
}

class OnlineTestBed : public ::testing::Test {
protected:
    OnlineTestBed() : e(Config()) {}

    void SetUp() override {
        ASSERT_TRUE(backend.Start());
        ApiSettings& settings = ApiService::Settings(e);
        settings.scheme = "http";
        settings.domainOverride = backend.Domain();
        settings.appVersion = "1.2.3";
        settings.platform = "linux";
        settings.systemLanguage = "English";
        settings.requestTimeout = std::chrono::milliseconds(5000);
    }

    ApiService& Api() { return *ApiService::Instance(); }

    // Steps frames until pred holds (network answers arrive in real time).
    bool Pump(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            e.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Steps frames until nothing is in flight.
    bool Settle() {
        return Pump([this] { return web::HttpSystem::Of(e).Pending() == 0; });
    }
    std::vector<std::string> LogSince(std::size_t from) { return UserKeyLogGuard::Get().LinesSince(from); }
    std::size_t LogMark() { return UserKeyLogGuard::Get().Count(); }

    engine::Engine e;
    standin::BackendStandIn backend;
};

}  // namespace onlinetest
