#include "meta/ShopSection.h"

#include "core/localization/LocalizationService.h"
#include "meta/MetaLayout.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupMessageService.h"

void ShopSection::OnInit() {
    UIComponentOf<ShopSectionFlags>::OnInit();
    sectionTitle = metalayout::FindText(GetTransform(), "SectionTitle");
    if (engine::GameObject* g = metalayout::FindObject(GetTransform(), "SectionContent"))
        contentRect = g->GetComponent<ui::RectTransform>();
}

void ShopSection::OnUpdate() {
    UIComponentOf<ShopSectionFlags>::OnUpdate();
    if (!IsDirty()) return;
    MarkClean();
    Render();
}

void ShopSection::Render() {
    if (sectionTitle) sectionTitle->SetText(TranslateOrKey(sectionName));
}

ShopSectionEntry* ShopSection::EntryAt(size_t i, const std::string& objectName) {
    if (i < sectionsSlotsEntries.size()) return sectionsSlotsEntries[i].Get();
    std::string slot = ShopSectionEntry::kSlot;
    if (sectionConfiguration)
        slot = "Prefabs/UI/Shop/Slots/Rows_" + std::to_string(sectionConfiguration->rows) + "_Width_" +
               std::to_string(sectionConfiguration->entry_width) + "_Slot";
    engine::Engine& e = GetEngine();
    if (!e.HasTemplate(slot)) slot = ShopSectionEntry::kSlot;
    engine::GameObject* g = e.Instantiate(slot, contentRect ? &contentRect->GetTransform() : &GetTransform());
    auto* entry = g ? g->GetComponent<ShopSectionEntry>() : nullptr;
    if (!entry) return nullptr;
    g->SetName(objectName);
    sectionsSlotsEntries.emplace_back(entry);
    return entry;
}

void ShopSection::HideEntriesFrom(size_t count) {
    for (size_t i = count; i < sectionsSlotsEntries.size(); ++i)
        if (ShopSectionEntry* e = sectionsSlotsEntries[i].Get()) e->GetGameObject().SetActive(false);
}

bool ShopSection::RequireLogin() const {
    UserService* users = UserService::Instance();
    if (users && users->IsLoggedIn()) return true;
    if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowMessage(TranslateOrKey("must_be_logged"));
    return false;
}
