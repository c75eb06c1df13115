#pragma once
// A choice among options: the caption shows the chosen one; a click opens the list of options
// below it, drawn over the rest of its canvas, and a click on an option chooses it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace ui {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<render::Sprite> image;
    };

    engine::Ref<Text> captionText;
    engine::Ref<Image> captionImage;
    // The look of the option rows the list builds.
    engine::Color itemColor{0.2f, 0.24f, 0.32f, 1};
    engine::Color itemTextColor{1, 1, 1, 1};
    float itemHeight = 56;
    // Called on each option row's label as the list builds it (its font, for one).
    std::function<void(Text&)> styleItemLabel;
    UIEvent<int> onValueChanged;

    const std::vector<OptionData>& Options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<OptionData>& options);
    int Value() const { return value_; }
    // Chooses an option (clamped to the list) and reports a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    void Show();
    void Hide();
    // The option rows of the open list (empty while closed).
    std::vector<engine::GameObject*> Items() const;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    engine::Ref<engine::GameObject> list_;
};

}  // namespace ui
