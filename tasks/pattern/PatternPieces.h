/*
 * Declares the small parts that a pattern game is assembled from. Buttons and sequence slots
 * derive from one base that holds the id, the show and hide tweens and the hidden flag, and each
 * subclass adds what it displays, an image or a text. The buttons also override Initialize to
 * listen for clicks, while the slots keep the plain version that just stores the id. Lamps stand
 * apart from this family and are driven through their group by index.
 */
#pragma once
// Pieces of the pattern mini-games: the sequence element, the indicator lights and their group,
// and the buttons and sequence slots that pop in and out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One element of a sequence: which piece it refers to and whether it has been completed.
class PatternData {
public:
    PatternData(int id, bool isCompleted) : id_(id), isCompleted_(isCompleted) {}
    int GetId() const { return id_; }
    void SetId(int id) { id_ = id; }
    bool GetIsCompleted() const { return isCompleted_; }
    // Returns the value just assigned, not the previous one.
    bool SetIsCompleted(bool value) { return isCompleted_ = value; }

private:
    int id_;
    bool isCompleted_;
};

enum class LightIndicatorState : int32_t { Off = 0, Success = 1, Error = 2 };

class HUDLightIndicator : public engine::Component {
public:
    std::shared_ptr<render::Sprite> lightSuccessSprite, lightErrorSprite;
    engine::Color successColor{0.3f, 0.9f, 0.35f, 1};  // without sprites
    engine::Color errorColor{0.95f, 0.25f, 0.2f, 1};
    engine::Ref<ui::Image> lightOnImage;  // "LightOn"
    // Changing this alone shows nothing; the lamp looks different only after UpdateView.
    LightIndicatorState lightState = LightIndicatorState::Off;

    void SetLightState(LightIndicatorState state) { lightState = state; }
    void UpdateView();

protected:
    void OnCreate() override;
};

class HUDLightIndicatorGroup : public engine::Component {
public:
    std::vector<engine::Ref<HUDLightIndicator>> lightIndicators;
    // Set at the end of OnCreate. It tells a group that has not collected its lamps yet from one
    // that has none.
    bool built = false;

    void SetNumbersOfLights(int count);
    void SetLight(int index, LightIndicatorState state);
    void TurnAllOff();

protected:
    void OnCreate() override;
};

class HUDPatternButtonBase : public engine::Component {
public:
    // Stays -1 until Initialize assigns the value that clicks report.
    int id = -1;
    // OutBack runs past its target before settling, so a piece swells slightly above full size as
    // it appears.
    tween::Ease showEase = tween::Ease::OutBack;
    tween::Ease hideEase = tween::Ease::OutBack;
    tween::TweenPtr showSequence, hideSequence;
    // True only once a hide has finished, and false again as soon as Show is called.
    bool isHide = false;

    virtual void Initialize(int value) { id = value; }
    // Pops in over 0.15 s; with delay > 0 hides again after it.
    void Show(float delay);
    // Pops out over 0.1 s, then inactive.
    void Hide();
    bool IsHide() const { return isHide; }
    int Id() const { return id; }
};

class HUDPatternButton : public HUDPatternButtonBase {
public:
    engine::Ref<ui::Image> iconImage;
    engine::Ref<ui::Button> patternButton;
    std::function<void(int)> OnPatternClicked;

    void Initialize(int value) override;
    void SetSprite(std::shared_ptr<render::Sprite> sprite);

private:
    // Handle of the click listener on the button, or -1 while none is registered; Initialize needs
    // it to replace the old listener.
    int listener_ = -1;
};

class HUDPatternButtonText : public HUDPatternButtonBase {
public:
    // The label on the button; the clickable part is patternButton, which Initialize looks up on
    // the same object.
    engine::Ref<ui::Text> textButton;
    engine::Ref<ui::Button> patternButton;
    std::function<void(int)> OnPatternClicked;

    void Initialize(int value) override;
    void SetText(const std::string& value);

private:
    int listener_ = -1;
};

// A slot that shows an icon. It reacts to no clicks and inherits Initialize, Show and Hide
// unchanged.
class HUDPatternSequenceItem : public HUDPatternButtonBase {
public:
    engine::Ref<ui::Image> iconImage;
    void SetSprite(std::shared_ptr<render::Sprite> sprite);
};

class HUDPatternSequenceItemText : public HUDPatternButtonBase {
public:
    engine::Ref<ui::Text> patternText;
    void SetText(const std::string& value);
};

// One unlock pattern: node indices in order, the first the start, the last the end.
class PatternUnlockTemplate {
public:
    static constexpr const char* kResource = "UnlockPatterns/PatternUnlock{0}";  // {0}: 1 to 6
    std::vector<int> pattern;
    const std::vector<int>& GetPattern() const { return pattern; }
};
