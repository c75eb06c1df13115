/*
 * Each setter compares before it stores, so isDirty rises only on a changed value; the setters
 * never lower it.
 */
#include "match/payloads/LocalPlayerInputFrame.h"

void LocalPlayerInputFrame::IsMoving(bool value) {
    if (isMoving != value) isDirty = true;
    isMoving = value;
}

void LocalPlayerInputFrame::Horizontal(float value) {
    if (horizontal != value) isDirty = true;
    horizontal = value;
}

void LocalPlayerInputFrame::Vertical(float value) {
    if (vertical != value) isDirty = true;
    vertical = value;
}
