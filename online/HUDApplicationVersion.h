#pragma once
// The version label: "<translated 'version'> <application version>", redrawn on a language change.
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDApplicationVersion : public UIComponent {
public:
    engine::Ref<ui::Text> versionText;

    // Added beside the label's parent (the version strip), writing into the label.
    static HUDApplicationVersion* On(ui::Text& label);

    void OnInit() override;
    // Redrawn on every show: the application's version may be known only after the label was built.
    void Show(bool skipAnimation) override;
    void Draw();

protected:
    void OnDestroy() override;

private:
    void OnLanguageChanged(const LocalizationLanguageChangeEvent& e);
};
