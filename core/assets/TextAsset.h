#pragma once

#include <string>

// A text resource (JSON documents, language files, lists).
struct TextAsset {
    std::string text;
};
