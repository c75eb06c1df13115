#pragma once
// The template "Prefabs/Tasks/OrganizeToysTaskWidget" and the basket's landing puff.
namespace engine {
class Engine;
}

namespace ToysTemplates {

inline constexpr const char* kOrganizeToys = "Prefabs/Tasks/OrganizeToysTaskWidget";

void Register(engine::Engine& e);

}  // namespace ToysTemplates
