#pragma once
// What the party slots and the invite rows share: a name and an icon.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class HUDPartyEntryBase : public engine::Component {
public:
    engine::Ref<ui::Text> username;
    engine::Ref<ui::Image> userIcon;

    virtual void ResetEntry() {}
};
