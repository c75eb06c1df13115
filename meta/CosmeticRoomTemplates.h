#pragma once
// The stand-in layouts of the cosmetics room: the room, its pages, entries, swatches and page
// numbers.
#include "platform/engine/Engine.h"

struct CosmeticRoomTemplates {
    // Registers the templates; one already registered is kept.
    static void Register(engine::Engine& e);
};
