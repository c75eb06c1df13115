/*
 * Numbers the keys without gaps from zero, so a key can index a table of Count entries.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace input {

// Keys the client reads; anything else arrives as None.
enum class KeyCode : uint16_t {
    None = 0,
    // Letters, digits and F1 to F12 must stay in consecutive runs: FromSdlKey adds an offset to
    // the first of each.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Return, KeypadEnter, Escape, Space, Tab, Backspace, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BackQuote,
    Home, End,
    Count,
};

std::string_view KeyName(KeyCode key);

}  // namespace input
