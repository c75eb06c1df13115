/*
 * Copies the font and material that LocalizationService picks for the current language into a
 * text. Without the service or a font pair the text keeps its present look.
 */
#include "core/localization/LocalizedTextExtensions.h"

#include "core/localization/LocalizationService.h"
#include "platform/ui/Text.h"

void LocalizedTextExtensions::UpdateLocalizedFontMaterial(ui::Text& text, FontTargetType target,
                                                          FontMaterialType type) {
    LocalizationService* service = LocalizationService::Instance();
    if (!service) return;
    auto pair = service->GetCurrentFont(target, type);
    if (!pair) return;
    text.font = pair->font;
    text.SetMaterial(pair->material);
}
