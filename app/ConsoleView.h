#pragma once
// Draws the developer console while it is open: a panel over the top of the screen with the
// latest lines run (and their errors) and the line being typed.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class ConsoleView : public engine::Component {
public:
    // Sorted over every other canvas.
    static constexpr int kSortingOrder = 32000;
    // The view's canvas as a child of the console object.
    static ConsoleView* Build(engine::GameObject& console);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<ui::Text> lines;
    engine::Ref<ui::Text> typing;

protected:
    void OnUpdate() override;
};
