#pragma once
// Developer tool of a test scene: holds two faces for inspection; does nothing each frame.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ExpressionStateMachine;

class EmotesTest : public engine::Component {
public:
    engine::Ref<ExpressionStateMachine> maleTestingMachine;
    engine::Ref<ExpressionStateMachine> femaleTestingMachine;
};
