#pragma once
// The stand-in layouts of the shop screen, its sections and its offer slots.
#include "platform/engine/Engine.h"

struct ShopTemplates {
    // Registers the templates; one already registered is kept.
    static void Register(engine::Engine& e);
};
