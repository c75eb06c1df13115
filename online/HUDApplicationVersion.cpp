/*
 * Writes the translated word for "version" and the application's version into a text label. On
 * attaches the component and hands it the label; OnInit searches for one when none was given. The
 * first draw, each later show and a language change all go through Draw, which reads both parts
 * afresh.
 */
#include "online/HUDApplicationVersion.h"

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "online/ApiService.h"
#include "platform/engine/GameObject.h"

HUDApplicationVersion* HUDApplicationVersion::On(ui::Text& label) {
    engine::Transform* strip = label.GetTransform().Parent();
    auto* version = (strip ? strip->GetGameObject() : label.GetGameObject()).AddComponent<HUDApplicationVersion>();
    version->versionText = &label;
    return version;
}

void HUDApplicationVersion::OnInit() {
    UIComponent::OnInit();
    // Its own label, else the first one under it.
    if (!versionText) versionText = GetGameObject().GetComponent<ui::Text>();
    if (!versionText) versionText = GetGameObject().GetComponentInChildren<ui::Text>(true);
    Draw();
    if (EventManager* events = EventManager::Instance())
        events->AddListener(this, &HUDApplicationVersion::OnLanguageChanged);
}

void HUDApplicationVersion::OnDestroy() {
    UIComponent::OnDestroy();
    // Checked first so that teardown does not go through Instance() when the event manager is
    // already gone.
    if (Singleton<EventManager>::HasInstance())
        EventManager::Instance()->RemoveListener(this, &HUDApplicationVersion::OnLanguageChanged);
}

void HUDApplicationVersion::OnLanguageChanged(const LocalizationLanguageChangeEvent&) { Draw(); }

void HUDApplicationVersion::Show(bool skipAnimation) {
    // Before initialisation the label may not be resolved yet; OnInit does its own draw.
    if (HasInitialized()) Draw();
    UIComponent::Show(skipAnimation);
}

void HUDApplicationVersion::Draw() {
    ui::Text* label = versionText.Get();
    if (!label) return;
    LocalizedTextExtensions::UpdateLocalizedFontMaterial(*label, FontTargetType::DefaultUI,
                                                         FontMaterialType::SecondaryColorStroke);
    ApiService* api = ApiService::Instance();
    const std::string word = TranslateOrKey("version");
    // With no API service the version is empty and the label shows the word alone, followed by the
    // format's space.
    const std::string version = api ? api->GetAppVersion() : std::string();
    label->SetText(StringFormat("{0} {1}", word, version));
}
