/*
 * Hangs one object per tool under a single root, which carries HideInProduction for the whole
 * group. Tools that look up a component or a child of their own object get that part here too.
 */
#include "world/developer/DeveloperTools.h"

#include "characters/developer/EmoteAnimationTest.h"
#include "characters/developer/EmotesTest.h"
#include "characters/developer/TestCosmeticEquip.h"
#include "core/HideInProduction.h"
#include "fishing/developer/FishingBenches.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "world/developer/Control.h"
#include "world/developer/LookAt.h"
#include "world/developer/MoveLight.h"
#include "world/developer/ThiefControl.h"

namespace DeveloperTools {

void Build(engine::Transform& parent, bool fishingBenches) {
    using engine::GameObject;
    GameObject* root = GameObject::Create(kName, &parent);
    root->AddComponent<HideInProduction>();
    engine::Transform& t = root->GetTransform();

    GameObject* control = GameObject::Create("Control", &t);
    // Kinematic, so gravity and collisions do not move it and Control alone does. It comes before
    // Control, which looks the body up in OnCreate.
    control->AddComponent<physics::Rigidbody>()->isKinematic = true;
    control->AddComponent<Control>();

    GameObject* thief = GameObject::Create("ThiefControl", &t);
    // ThiefControl turns its child 0 when walking, so the lamp has to stay the first child.
    GameObject::Create("Lamp", &thief->GetTransform());
    ThiefControl::AddTo(*thief);

    GameObject::Create("LookAt", &t)->AddComponent<LookAt>();
    GameObject::Create("MoveLight", &t)->AddComponent<MoveLight>();
    GameObject::Create("EmoteAnimationTest", &t)->AddComponent<EmoteAnimationTest>();
    GameObject::Create("EmotesTest", &t)->AddComponent<EmotesTest>();
    GameObject::Create("TestCosmeticEquip", &t)->AddComponent<TestCosmeticEquip>();
    if (fishingBenches) FishingBenches::Build(t);
}

}  // namespace DeveloperTools
