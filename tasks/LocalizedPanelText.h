#pragma once
// A text of a task or mini-game panel in the interface language: the translation of its key,
// with its arguments, is put in when the panel opens and again when the language changes while
// it is open, and the font is made smaller (down to half its size) until the text fits its rect.
#include <string>
#include <vector>

#include "core/localization/LocalizationService.h"
#include "platform/engine/Component.h"

namespace ui {
class Text;
}

class LocalizedPanelText : public engine::Component {
public:
    // The size the text is laid out at when it fits.
    int fontSize = 32;

    // Shows key's translation now and from then on.
    void Set(std::string key, std::vector<TranslationArg> args = {});
    // Translates again in the current language and fits the text to its rect.
    void Refresh();
    // Shows key's translation in text from now on, laid out at the text's size when first shown.
    static void Show(ui::Text& text, std::string key, std::vector<TranslationArg> args = {});
    // The largest size from `from` down to half of it at which text fits its rect.
    static int FittingSize(ui::Text& text, int from);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    std::string key_;
    std::vector<TranslationArg> args_;
    std::string language_;  // the language of the text shown
    std::string fitted_;    // the text the size was last chosen for
};
