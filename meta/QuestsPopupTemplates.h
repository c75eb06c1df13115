#pragma once
// The stand-in layouts of the quests popup, its sections, quest rows and reward entries.
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

struct QuestsPopupTemplates {
    static void BuildPopup(engine::GameObject& root);
    // Registers the section, row and reward templates; one already registered is kept.
    static void Register(engine::Engine& e);
};
