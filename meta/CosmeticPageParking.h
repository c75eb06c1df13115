#pragma once
// Moving cosmetics-room pages between a scroll container and their parking place.
#include <vector>

#include "meta/CosmeticRoomPage.h"
#include "meta/HorizontalScrollSnap.h"
#include "platform/ui/RectTransform.h"

namespace cosmeticpages {

// The last page of inScroll: hidden at once, taken out of the container at its index, parked.
void ParkLast(std::vector<engine::Ref<CosmeticRoomPage>>& inScroll,
              std::vector<engine::Ref<engine::GameObject>>& parked, HorizontalScrollSnap* container,
              ui::RectTransform* parkingPlace);
// The last parked page back at the end of the container, shown at once; nullptr when none is parked.
CosmeticRoomPage* ReturnLast(std::vector<engine::Ref<CosmeticRoomPage>>& inScroll,
                             std::vector<engine::Ref<engine::GameObject>>& parked, HorizontalScrollSnap* container);
// A new page of the template under parent, added at the end of the container.
CosmeticRoomPage* Create(const char* path, ui::RectTransform* parent, HorizontalScrollSnap* container);

}  // namespace cosmeticpages
