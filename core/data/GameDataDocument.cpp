/*
 * Turns JSON text into a document and strips null records from its lists, so code that walks a
 * list need not test each pointer.
 */
#include "core/data/GameDataDocument.h"

#include <algorithm>

#include "core/serialization/JsonFormatter.h"
#include "core/serialization/JsonStreamReader.h"

namespace {

template <class T>
void DropNulls(GameDataDocument::List<T>& list) {
    // remove keeps the order of the remaining records, which matters because lookups take the
    // first match.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

}  // namespace

GameDataDocument GameDataDocument::Parse(std::string_view json) {
    GameDataDocument doc;
    ReadJsonText(json, doc);
    doc.DropNullEntries();
    return doc;
}

// A list added to the document needs its own line here, or its nulls stay in.
void GameDataDocument::DropNullEntries() {
    GameDataDocument& doc = *this;
    DropNulls(doc.maps);
    DropNulls(doc.colors);
    DropNulls(doc.tasks);
    DropNulls(doc.sabotageTask);
    DropNulls(doc.taskActions);
    DropNulls(doc.cosmetics);
    DropNulls(doc.emoteDances);
    DropNulls(doc.pets);
    DropNulls(doc.packs);
    DropNulls(doc.ventsAnimations);
    DropNulls(doc.avatarImages);
    DropNulls(doc.fishingItems);
    DropNulls(doc.fishingSpawnRates);
}
