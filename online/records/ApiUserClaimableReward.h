/*
 * Holds the state of one reward track: whether a claim is open, the token and claim counters, and
 * the dates that go with them. Nothing is calculated here; the counters and flags are plain
 * values, so changing one leaves the others as they were.
 */
#pragma once
// One reward track of the user (such as "daily_login").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/records/ApiDate.h"
#include "online/records/ApiUserReward.h"

struct ApiUserClaimableReward {
    std::string name{};
    bool is_available = false;
    // Empty means that no next time was given, which is separate from `is_available` being false.
    std::optional<ApiDate> next_at{};
    std::vector<ApiUserReward> rewards{};
    int32_t tokens = 0;
    int32_t required_tokens = 0;
    int32_t claimed = 0;
    int32_t total = 0;
    // Compare with rewards.size() before using it as an index: in a default record it is 0 while
    // `rewards` has no element 0.
    int32_t next_reward_index = 0;
    int32_t claimable_tokens = 0;
    int32_t claimable_max_tokens = 0;
    std::optional<ApiDate> claimable_reset_at{};
    int32_t claimable_reset_grants = 0;
    int32_t claimable_reset_wait_hours = 0;
    float reward_ratio = 0.0f;
    // Starts at 200 and not 0, so a record left without this field still has a non-zero maximum.
    int32_t max_tokens = 200;
    std::optional<ApiDate> started_at{};
    std::optional<ApiDate> full_at{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("name", s.name);
        v("is_available", s.is_available);
        v("next_at", s.next_at);
        v("rewards", s.rewards);
        v("tokens", s.tokens);
        v("required_tokens", s.required_tokens);
        v("claimed", s.claimed);
        v("total", s.total);
        v("next_reward_index", s.next_reward_index);
        v("claimable_tokens", s.claimable_tokens);
        v("claimable_max_tokens", s.claimable_max_tokens);
        v("claimable_reset_at", s.claimable_reset_at);
        v("claimable_reset_grants", s.claimable_reset_grants);
        v("claimable_reset_wait_hours", s.claimable_reset_wait_hours);
        v("reward_ratio", s.reward_ratio);
        v("max_tokens", s.max_tokens);
        v("started_at", s.started_at);
        v("full_at", s.full_at);
    }
};
