/*
 * Arms the vitals machine and opens its widget on use. The widget is built from a template whose
 * path includes the current map's sku, then kept in vitalsMachineWidget_ for later uses.
 */
#include "world/LocalMapVitalsMachineTrigger.h"

#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "match/IModeHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/CurrentMap.h"
#include "world/VitalsMachineWidget.h"

void LocalMapVitalsMachineTrigger::InitAndHookUp() {
    SetOnInteract([this] { OnVitalsInteract(); });
    ListenToState();
}

bool LocalMapVitalsMachineTrigger::IsSupportedBy(const IModeHandler& handler) const {
    return handler.DoesSupportVitalsMachine();
}

engine::GameObject* LocalMapVitalsMachineTrigger::GetVitalsMachineWidget() {
    if (vitalsMachineWidget_) return vitalsMachineWidget_.Get();
    const std::string sku = CurrentMap::Sku();
    const std::string path = StringFormat(kWidgetPath, sku);
    // An empty sku or a missing template gives null, which OnVitalsInteract takes as nothing to
    // open; the next use tries again.
    if (sku.empty() || !GetEngine().HasTemplate(path)) {
        Logger::Error("Unable to open vitals widget because widget does not exist...");
        return nullptr;
    }
    vitalsMachineWidget_ = GetEngine().Instantiate(path);
    return vitalsMachineWidget_.Get();
}

void LocalMapVitalsMachineTrigger::OnVitalsInteract() {
    engine::GameObject* go = GetVitalsMachineWidget();
    if (!go) return;
    // A widget object without the component is simply made active.
    if (auto* widget = go->GetComponent<VitalsMachineWidget>())
        widget->Show(false);
    else
        go->SetActive(true);
}
