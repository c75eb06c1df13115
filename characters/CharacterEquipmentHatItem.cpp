/*
 * Remembers the last hair announced and, on an announcement of any type, moves the hat by that
 * hair's offset if the hat's model record asks for it.
 */
#include "characters/CharacterEquipmentHatItem.h"

void CharacterEquipmentHatItem::OnItemEquipped(const Cosmetic& announced) {
    if (announced && announced->type == DataCosmeticType::Hair) currentHairCosmetic = announced;
    auto* hat = equipped.Get();
    if (!hat || !currentHairCosmetic || !parentDataCosmetic || !parentDataCosmetic->applyParentItemOffset) return;
    const DataCosmeticOffset& offset = currentHairCosmetic->offset;
    // Starts from the pose stored at instantiation, so repeated announcements do not add up.
    hat->GetTransform().SetLocalPosition(initialLocalPosition + offset.subItemOffset);
    hat->GetTransform().SetLocalEulerAngles(initialRotation + engine::Vector3{offset.subItemRotationX, 0, 0});
}
