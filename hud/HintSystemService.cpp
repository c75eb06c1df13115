/*
 * Keeps the registered tutorials and picks one to show in a timed pass over them.
 */
#include "hud/HintSystemService.h"

#include <algorithm>

#include "hud/HintSystem.h"
#include "platform/engine/Time.h"

void HintSystemService::AddSystem(HintSystem* system) { hintSystems.emplace_back(system); }

// Also drops references whose tutorial is gone.
void HintSystemService::RemoveSystem(HintSystem* system) {
    std::erase_if(hintSystems, [system](const engine::Ref<HintSystem>& s) { return !s || s.Get() == system; });
}

void HintSystemService::OnUpdate() {
    Singleton::OnUpdate();
    if (hintSystems.empty()) return;
    nextCheckIn -= engine::Time::Current().DeltaTime();
    if (nextCheckIn > 0) return;
    nextCheckIn = 1.0f;
    HintSystem* candidate = nullptr;
    for (auto& ref : hintSystems) {
        HintSystem* s = ref.Get();
        if (!s || !s->ShouldShow()) continue;
        // A visible tutorial that still applies ends the pass, so a higher priority does not
        // interrupt it.
        if (s->IsVisible()) return;
        // The strict comparison lets the earlier registered win ties: priorities 1, 3, 3 pick the
        // second entry.
        if (!candidate || s->priority > candidate->priority) candidate = s;
    }
    if (candidate) candidate->Show(false);
}
