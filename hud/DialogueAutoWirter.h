#pragma once
// Writes a message into a world-space text one character at a time, with a letter sound per
// character and a random pause between characters; writes it again each time it is enabled.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/TextRenderer.h"

class DialogueAutoWirter : public engine::Component {
public:
    static constexpr const char* kLetterSound = "Sounds/SFX/SFX_WhoWasLetters";

    // Only stores the message: writing starts when the object is enabled.
    void SetMessage(const std::string& message) { this->message = message; }
    void Write();
    void Init();

    float minRangeDelay = 0.05f;
    float maxRangeDelay = 0.1f;
    engine::Ref<render::TextRenderer> entry;
    bool hasInitialize = false;
    std::string message;
    engine::RoutineHandle writeCoroutine;

protected:
    void OnStart() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Typewrite(std::string text);
};
