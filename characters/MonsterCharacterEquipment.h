#pragma once
// The hide-and-seek monster's body.
#include "characters/BaseCharacterEquipment.h"

class MonsterCharacterEquipment : public BaseCharacterEquipment {};
