#pragma once
// Installs the character shading (CharacterShading) and registers the characters' templates and loaders: the
// three body templates, the stand-in cosmetic models ("Prefabs/Character/{Type}/{name}"), the pets, the item
// previews with their dummy head, fake character and rarity effects, the face sets ("Data/Expressions/...") and
// the body clips ("Animations/..."). Anything already registered or installed is left as it is.
namespace engine {
class Engine;
}

namespace CharacterTemplates {

void Register(engine::Engine& engine);

}  // namespace CharacterTemplates
