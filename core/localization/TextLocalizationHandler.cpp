/*
 * Keeps one text element in step with the interface language. Start, a language change and
 * ForceTranslate all apply the font at once, but only store the translated string and mark it
 * dirty. OnUpdate then writes it to the element, so several translations before an update cause
 * one write.
 */
#include "core/localization/TextLocalizationHandler.h"

#include <cctype>

#include "core/EventManager.h"
#include "core/StringExtensions.h"
#include "core/localization/LocalizationService.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void TextLocalizationHandler::OnStart() {
    // Fetched first because ApplyFont does nothing without the text element.
    textMesh = GetGameObject().GetComponent<ui::Text>();
    ApplyFont();
    TranslateText();
    if (EventManager* events = EventManager::Instance()) {
        events->AddListener(this, &TextLocalizationHandler::OnLanguageChange);
        listening_ = true;
    }
}

void TextLocalizationHandler::OnUpdate() {
    if (!isDirty) return;
    if (ui::Text* text = textMesh.Get()) text->SetText(textValue);
    isDirty = false;
}

void TextLocalizationHandler::OnDestroy() {
    // The flag is set only once OnStart has registered, so a component destroyed before that has
    // nothing to remove.
    if (listening_ && Singleton<EventManager>::HasInstance()) {
        if (EventManager* events = EventManager::Instance()) {
            events->RemoveListener(this, &TextLocalizationHandler::OnLanguageChange);
        }
    }
}

void TextLocalizationHandler::ForceTranslate() {
    ApplyFont();
    TranslateText();
}

void TextLocalizationHandler::OnLanguageChange(const LocalizationLanguageChangeEvent&) {
    // The language is read from the service and not from the event, so the service has to handle
    // the event before this listener does.
    ApplyFont();
    TranslateText();
}

void TextLocalizationHandler::ApplyFont() {
    ui::Text* text = textMesh.Get();
    LocalizationService* service = LocalizationService::Instance();
    if (!text || !service) return;
    auto pair = service->GetCurrentFont(isUI, materialType);
    if (!pair) return;
    // An incomplete pair replaces only the part it has; the element keeps its own font or material
    // otherwise.
    if (!pair->font.empty()) text->font = pair->font;
    if (pair->material) text->SetMaterial(pair->material);
}

void TextLocalizationHandler::TranslateText() {
    LocalizationService* service = LocalizationService::Instance();
    std::string value = service ? service->Translate(translationKey) : translationKey;
    // At most one case change applies: capitalizeFirst wins over toUppercase, which wins over
    // toLowercase.
    if (capitalizeFirst) {
        value = StringExtensions::ToCapitalizeFirstLetter(value);
    } else if (toUppercase) {
        value = StringExtensions::ToUpper(value);
    } else if (toLowercase) {
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    textValue = std::move(value);
    isDirty = true;
}
