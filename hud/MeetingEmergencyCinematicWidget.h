#pragma once
// The alarm interlude of an emergency meeting, tinted with the caller's colour.
#include <optional>
#include <string_view>

#include "hud/CinematicWidget.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "ui/DirtyFlags.h"

struct GameEventTriggeredEvent;

enum class MeetingEmergencyCinematicWidgetFlag { CallerColor, Count };

class MeetingEmergencyCinematicWidget : public CinematicWidget, public DirtyFlags<MeetingEmergencyCinematicWidgetFlag> {
public:
    static constexpr const char* kAlarmSound = "Sounds/SFX/SFX_AlarmMeeting";
    void OnInit() override;
    void Show(bool skipAnimation) override;

    // The caller's player id from the event's JSON; none (logged) when it is unreadable.
    static std::optional<uint8_t> ReadCallerId(std::string_view eventData);

    engine::Ref<ui::Image> playerIcon;
    engine::Ref<ui::Image> playerColor;
    engine::Color callerColor = engine::Color::White();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnGameEventTriggered(const GameEventTriggeredEvent& e);
};
