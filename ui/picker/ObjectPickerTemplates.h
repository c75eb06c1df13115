#pragma once
// Stand-in templates of the object picker (flat colours, no art): the preview template and a
// builder of the picker panel for owners that place one.
#include "platform/engine/Engine.h"

class ObjectPicker;

struct ObjectPickerTemplates {
    static constexpr float kPreviewSize = 60;
    // Registers "Prefabs/GenericUI/ObjectPickerPreview" unless it is already known.
    static void Register(engine::Engine& e);
    // A picker panel under parent: the full-screen "Blocker", "Viewport" and its "Content".
    static ObjectPicker* BuildPicker(engine::Transform* parent);
};
