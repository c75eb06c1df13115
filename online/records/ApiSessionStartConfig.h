/*
 * Carries three independent flags that start false, so a flag the visitor leaves untouched reads
 * as no maintenance and no update.
 */
#pragma once
// The flags of a session start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ApiSessionStartConfig {
    bool maintenance = false;
    bool force_update = false;
    bool update_available = false;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("maintenance", s.maintenance);
        v("force_update", s.force_update);
        v("update_available", s.update_available);
    }
};
