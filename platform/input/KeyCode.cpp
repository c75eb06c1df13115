/*
 * Turns a KeyCode into a printable name by using the enum value as an index into a constant table.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace input {

std::string_view KeyName(KeyCode key) {
    // The names must stand in the order of the enum. The array takes its size from KeyCode::Count,
    // so a surplus name does not compile, while a forgotten one leaves an empty name at the end.
    static constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames{
        "None",      "A",          "B",           "C",
        "D",         "E",          "F",           "G",
        "H",         "I",          "J",           "K",
        "L",         "M",          "N",           "O",
        "P",         "Q",          "R",           "S",
        "T",         "U",          "V",           "W",
        "X",         "Y",          "Z",           "Alpha0",
        "Alpha1",    "Alpha2",     "Alpha3",      "Alpha4",
        "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
        "Alpha9",    "Return",     "KeypadEnter", "Escape",
        "Space",     "Tab",        "Backspace",   "Delete",
        "UpArrow",   "DownArrow",  "LeftArrow",   "RightArrow",
        "LeftShift", "RightShift", "LeftControl", "RightControl",
        "LeftAlt",   "RightAlt",   "F1",          "F2",
        "F3",        "F4",         "F5",          "F6",
        "F7",        "F8",         "F9",          "F10",
        "F11",       "F12",        "BackQuote",   "Home",
        "End"};
    auto i = static_cast<size_t>(key);
    // Count itself and larger cast values fall past the table and read as "None".
    return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace input
