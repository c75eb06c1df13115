#pragma once
#include "platform/engine/Component.h"

// A development component with no behaviour.
class TestCompression : public engine::Component {};
