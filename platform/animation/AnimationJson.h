#pragma once
// Clips and controllers from JSON text. Clip:
//   {"name", "length", "loop", "events": [{"time", "function", "int", "float", "string"}],
//    "curves": [{"path", "property": "localPosition.x".."localScale.z", "keys": [[t, v], ...]}]}
// Controller:
//   {"name", "parameters": [{"name", "type": "float|int|bool|trigger", "default"}],
//    "layers": [{"name", "defaultState", "states": [{"name", "motion", "speed", "tag",
//      "behaviours": [names], "transitions": [T]}], "anyStateTransitions": [T]}]}
//   T = {"to", "hasExitTime", "exitTime", "conditions": [{"parameter",
//        "mode": "if|ifNot|greater|less|equals|notEqual", "threshold"}]}
// Bad input gives an error message, never a crash.
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace animation {

std::shared_ptr<AnimationClip> ParseClipJson(std::string_view text, std::string& error);
std::shared_ptr<AnimatorController> ParseControllerJson(std::string_view text, std::string& error);

}  // namespace animation
