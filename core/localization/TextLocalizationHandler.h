#pragma once

#include <string>

#include "core/localization/FontMaterialType.h"
#include "core/localization/FontTargetType.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ui {
class Text;
}

// Shows the translation of one key in the text element of its object and follows language
// changes; the text is put in on the next frame.
class TextLocalizationHandler : public engine::Component {
public:
    std::string translationKey;
    bool capitalizeFirst = false;
    bool toUppercase = false;
    bool toLowercase = false;
    FontMaterialType materialType = FontMaterialType::PrincipalColorStroke;
    FontTargetType isUI = FontTargetType::DefaultUI;

    engine::Ref<ui::Text> textMesh;
    bool isDirty = false;
    std::string textValue;

    // Sets the key only; the text changes at the next translation.
    void SetTranslationKey(std::string key) { translationKey = std::move(key); }
    // Applies the font and translates now.
    void ForceTranslate();
    void OnLanguageChange(const LocalizationLanguageChangeEvent& e);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ApplyFont();
    void TranslateText();
    bool listening_ = false;
};
