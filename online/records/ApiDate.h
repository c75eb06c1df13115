#pragma once
// A backend date: only `date` (ISO 8601) is read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiDate {
    std::string date{};
    std::string timezone_type{};
    std::string timezone{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("date", s.date);
        v("timezone_type", s.timezone_type);
        v("timezone", s.timezone);
    }
};
