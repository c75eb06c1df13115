#pragma once
// Shows tooltips: every call creates a new bubble from its template; the caller may keep it to
// hide it earlier.
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Vector3.h"
#include "ui/tooltips/TooltipSide.h"

class TooltipMessage;

class TooltipService : public Singleton<TooltipService> {
public:
    static constexpr const char* kTemplate = "Prefabs/GenericUI/TooltipMessage";

    // nullptr (logged) when the template cannot be instantiated.
    TooltipMessage* ShowTooltip(const std::string& text, engine::Vector3 objectPosition, TooltipSide side, float time);
};
