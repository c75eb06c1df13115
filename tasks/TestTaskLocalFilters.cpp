/*
 * Makes a row of buttons that forward a map id to the bench. Rebuild destroys the old buttons,
 * adds the -1 entry first and then goes through the maps; a click passes through this component to
 * its bench and does nothing if either is gone.
 */
#include "tasks/TestTaskLocalFilters.h"

#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tasks/TestTaskLocal.h"

void TestTaskLocalFilters::Rebuild() {
    for (auto& [id, button] : filters)
        if (auto* b = button.Get()) engine::Destroy(&b->GetGameObject());
    filters.clear();
    Add(-1, "All");
    auto* data = DataService::Instance();
    // The id stands in for a missing name, so a nameless map 4 gets the label "4".
    if (const auto* maps = data ? data->GetMaps() : nullptr)
        for (const auto& map : *maps)
            if (map) Add(map->id, map->name.empty() ? std::to_string(map->id) : map->name);
}

void TestTaskLocalFilters::Add(int mapId, const std::string& label) {
    engine::GameObject* made = GetEngine().Instantiate(buttonObject, container.Get());
    auto* button = made ? made->GetComponentInChildren<ui::Button>(true) : nullptr;
    if (!button) return;
    engine::Ref<TestTaskLocalFilters> self(this);
    button->onClick.AddListener([self, mapId] {
        if (auto* filters = self.Get())
            if (auto* bench = filters->bench.Get()) bench->OnTriggerTaskActionFilter(mapId);
    });
    if (auto* text = made->GetComponentInChildren<ui::Text>(true)) text->SetText(label);
    filters.emplace_back(mapId, engine::Ref<ui::Button>(button));
}
