#pragma once

// The texture container formats a downloaded texture may come in.
enum class TextureContainer { Dds, Ktx, Pvr, Crn };
