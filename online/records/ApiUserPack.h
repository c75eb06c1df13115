/*
 * Counts packs per kind: one entry with quantity 3 stands for three packs, so the length of
 * ApiUser::packs is not the number held.
 */
#pragma once
// Unopened packs of one kind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiUserPack {
    int32_t id = 0;
    int32_t pack_id = 0;
    int32_t quantity = 0;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("pack_id", s.pack_id);
        v("quantity", s.quantity);
    }
};
