/*
 * Plain records for the shop layout, nested from ShopConfiguration down to single looks. Each
 * lists its JSON names and members once in JsonFields, which passes them one by one to a visitor;
 * since Self is deduced, the same list works for const and mutable records. A new field is only
 * visited once it is added there too.
 */
#pragma once
// The shop layout configuration delivered with the session extras.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Slot layout of one shop section.
struct ShopSectionConfiguration {
    uint8_t rows = 0;
    uint8_t entry_width = 0;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("rows", s.rows);
        v("entry_width", s.entry_width);
    }
};

// The look of one offer entry.
struct VisualOverrideData {
    std::string backgroundColor{};  // HTML colour code or name
    std::string textColor{};
    bool isFeatured = false;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("backgroundColor", s.backgroundColor);
        v("textColor", s.textColor);
        v("isFeatured", s.isFeatured);
    }
};

struct ShopVisualOverride {
    std::string section{};
    std::string sku{};
    std::optional<VisualOverrideData> overrides{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("section", s.section);
        v("sku", s.sku);
        v("overrides", s.overrides);
    }
};

// An absent part and an empty one differ: without section_order ShopService returns null, with an
// empty list it returns that list.
struct ShopConfiguration {
    std::optional<std::map<std::string, ShopSectionConfiguration>> sections{};
    std::optional<std::vector<std::string>> section_order{};
    std::optional<std::vector<ShopVisualOverride>> visual_overrides{};

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("sections", s.sections);
        v("section_order", s.section_order);
        v("visual_overrides", s.visual_overrides);
    }
};
