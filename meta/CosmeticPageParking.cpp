/*
 * Treats both lists as stacks: parking pops the back of inScroll and pushes its object onto
 * parked, and returning does the reverse. The container's children must stay in the same order as
 * inScroll, because the child to remove is found from the list's size alone. Create touches
 * neither list, so its caller has to record the new page.
 */
#include "meta/CosmeticPageParking.h"

#include "platform/engine/Engine.h"

namespace cosmeticpages {

void ParkLast(std::vector<engine::Ref<CosmeticRoomPage>>& inScroll,
              std::vector<engine::Ref<engine::GameObject>>& parked, HorizontalScrollSnap* container,
              ui::RectTransform* parkingPlace) {
    if (inScroll.empty()) return;
    // Taken before the pop: with three pages it is 2, the last child of the container.
    const int index = static_cast<int>(inScroll.size()) - 1;
    CosmeticRoomPage* page = inScroll.back().Get();
    inScroll.pop_back();
    if (!page) return;
    page->Hide(true);
    engine::GameObject* object = container ? container->RemoveChild(index) : &page->GetGameObject();
    // Without a container, or when it hands nothing back, the page's own object is parked, so the
    // page does not vanish from both lists.
    if (!object) object = &page->GetGameObject();
    parked.emplace_back(object);
    if (parkingPlace) object->GetTransform().SetParent(&parkingPlace->GetTransform(), false);
}

CosmeticRoomPage* ReturnLast(std::vector<engine::Ref<CosmeticRoomPage>>& inScroll,
                             std::vector<engine::Ref<engine::GameObject>>& parked, HorizontalScrollSnap* container) {
    while (!parked.empty()) {
        engine::GameObject* object = parked.back().Get();
        parked.pop_back();
        if (!object) continue;
        if (container) container->AddChild(object);
        object->GetTransform().SetLocalScale({1, 1, 1});
        CosmeticRoomPage* page = object->GetComponent<CosmeticRoomPage>();
        if (!page) continue;
        inScroll.emplace_back(page);
        page->Show(true);
        return page;
    }
    return nullptr;
}

CosmeticRoomPage* Create(const char* path, ui::RectTransform* parent, HorizontalScrollSnap* container) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    engine::GameObject* object = e ? e->Instantiate(path, parent ? &parent->GetTransform() : nullptr) : nullptr;
    CosmeticRoomPage* page = object ? object->GetComponent<CosmeticRoomPage>() : nullptr;
    if (!page) return nullptr;
    if (container) container->AddChild(object);
    object->GetTransform().SetLocalScale({1, 1, 1});
    return page;
}

}  // namespace cosmeticpages
