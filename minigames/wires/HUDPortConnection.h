#pragma once
// A port of the connect-wires panels: an id, a colour painted on its images, and whether it is
// connected.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

class HUDPortConnection : public engine::Component {
public:
    int id = -1;
    std::vector<engine::Ref<ui::Graphic>> imagesToColorize;
    engine::Color portColor = engine::Color::White();
    bool isCompleted = false;

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    bool GetIsCompleted() const { return isCompleted; }
    void SetConnectionPortColor(engine::Color c) { portColor = c; }

    virtual void SetCompleted(bool value) { isCompleted = value; }
    virtual void UpdateView();
    virtual void ResetPort();
};
