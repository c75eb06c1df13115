#pragma once
// Writes a message into a UI text one character at a time, with a letter sound per character
// and a random pause between characters; can also enlarge and shift the text.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class UIDialogueAutoWriter : public engine::Component {
public:
    static constexpr const char* kLetterSound = "Sounds/SFX/SFX_WhoWasLetters";

    void SetMessage(const std::string& message);
    void Write();
    void Init();

    float minRangeDelay = 0.05f;
    float maxRangeDelay = 0.1f;
    bool useCustomMaterial = false;
    engine::Ref<ui::RectTransform> rect;
    engine::Ref<ui::Text> entry;
    bool hasInitialize = false;
    std::string message;
    engine::RoutineHandle writeCoroutine;
    float fontSizeChange = 0.0f;
    engine::Vector2 anchorPositionChange;
    float initFontSize = 0.0f;
    engine::Vector2 initPosition;

protected:
    void OnStart() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Typewrite(std::string text);
};
