/*
 * Numbers the kinds of change an ObjectPicker marks; the values are positions, not bit masks.
 */
#pragma once

enum class ObjectPickerFlags { Pickables = 0, PreviewPrefab = 1, PreviewRenderer = 2, Dimensions = 3, Count };
