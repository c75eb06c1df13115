#pragma once
// A male character body built by the character templates from the packaged game data, stepped
// once so its pieces are drawn; its equipment is nullptr (with a test failure) when the data
// does not load.
#include <gtest/gtest.h>

#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"

namespace testsupport {

struct TemplateBody {
    CharacterBody* body = nullptr;
    HumanoidCharacterEquipment* humanoid = nullptr;
};

inline TemplateBody TemplateMaleBody(engine::Engine& e) {
    CharacterTemplates::Register(e);
    auto* data = DataService::Instance();
    data->FetchGameData();
    EXPECT_TRUE(data->IsDataLoaded());
    if (!data->IsDataLoaded()) return {};
    auto* body = e.CreateObject("CharacterBody")->AddComponent<CharacterBody>();
    body->Init();
    body->SetGendre(DataCosmeticGender::Male, true, false);
    auto* humanoid = dynamic_cast<HumanoidCharacterEquipment*>(body->CurrentBody());
    EXPECT_NE(humanoid, nullptr);
    e.Step(1.0f / 60);
    return {body, humanoid};
}

}  // namespace testsupport
