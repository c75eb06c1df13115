/*
 * Lets the JSON layer read and write the engine's vectors, and declares the hexadecimal colour
 * conversion that the data records share. Reading walks the keys that are present and passes each
 * value to jsonio with a path that extends the caller's, so that a failure can be tied to its
 * field.
 */
#pragma once

// Engine value types as they appear in the game data: vectors are objects with x, y (and z).

#include <string_view>

#include "core/serialization/JsonFields.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

// The colour of a hexadecimal code, as the colour helper reads it.
engine::Color DataHexColor(std::string_view code);

template <>
struct JsonAdapter<engine::Vector2> {
    // An absent key leaves its component of out as it was, and an unknown key is ignored. With out
    // at (1, 1), an object that holds only y = 5 gives (1, 5).
    template <class J>
    static void Read(const J& j, engine::Vector2& out, const JsonPath& p) {
        if (!j.is_object()) jsonio::Fail(p, "an object with x and y", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Holds the address of p, so it must not outlive this call.
            JsonPath child{&p, it.key()};
            if (it.key() == "x")
                jsonio::Read(it.value(), out.x, child);
            else if (it.key() == "y")
                jsonio::Read(it.value(), out.y, child);
        }
    }
    template <class J>
    static void Write(J& j, const engine::Vector2& v) {
        // Replaces whatever j held before, so no older keys remain.
        j = J::object();
        jsonio::Write(j["x"], v.x);
        jsonio::Write(j["y"], v.y);
    }
};

template <>
struct JsonAdapter<engine::Vector3> {
    template <class J>
    static void Read(const J& j, engine::Vector3& out, const JsonPath& p) {
        if (!j.is_object()) jsonio::Fail(p, "an object with x, y and z", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            JsonPath child{&p, it.key()};
            if (it.key() == "x")
                jsonio::Read(it.value(), out.x, child);
            else if (it.key() == "y")
                jsonio::Read(it.value(), out.y, child);
            else if (it.key() == "z")
                jsonio::Read(it.value(), out.z, child);
        }
    }
    template <class J>
    static void Write(J& j, const engine::Vector3& v) {
        j = J::object();
        jsonio::Write(j["x"], v.x);
        jsonio::Write(j["y"], v.y);
        jsonio::Write(j["z"], v.z);
    }
};
