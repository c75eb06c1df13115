/*
 * Gives each face state a fixed number and a text name, so it can be looked up by either.
 */
#pragma once
// The states a face shows; None means no follow-up.
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/serialization/JsonEnum.h"

// TriggerExpression(int) casts a raw index straight to this type, so renumbering changes which
// face an index plays.
enum class ExpressionState : int32_t {
    None = -1,
    Blink = 0,
    Neutral = 1,
    Happy = 2,
    Angry = 3,
    Sad = 4,
    Laughing = 5,
    Scared = 6,
    Surprised = 7,
    Dead = 8,
    Ghost = 9,
};

template <>
struct EnumNames<ExpressionState> {
    using E = ExpressionState;
    static constexpr std::pair<std::string_view, E> entries[] = {
        {"None", E::None},           {"Blink", E::Blink}, {"Neutral", E::Neutral},   {"Happy", E::Happy},
        {"Angry", E::Angry},         {"Sad", E::Sad},     {"Laughing", E::Laughing}, {"Scared", E::Scared},
        {"Surprised", E::Surprised}, {"Dead", E::Dead},   {"Ghost", E::Ghost},
    };
};
