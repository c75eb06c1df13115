#pragma once
// The task bench's filter row: "All" and one button per map of the game data; each lists that
// choice's mini-games on the bench (TestTaskLocal::OnTriggerTaskActionFilter).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class TestTaskLocal;

class TestTaskLocalFilters : public engine::Component {
public:
    engine::Ref<TestTaskLocal> bench;
    engine::Ref<ui::RectTransform> container;
    std::string buttonObject;  // template of one filter button (a button with a text label below it)
    // The filter buttons by map id, -1 for "All".
    std::vector<std::pair<int, engine::Ref<ui::Button>>> filters;

    // Makes the row again from the maps of the game data.
    void Rebuild();

protected:
    void OnStart() override { Rebuild(); }

private:
    void Add(int mapId, const std::string& label);
};
