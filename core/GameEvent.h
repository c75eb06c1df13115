#pragma once
// Empty base of every bus event. Events are plain records: struct XxxEvent : GameEvent { ... };
// (aggregate-initialisable: XxxEvent{{}, a, b} or designated XxxEvent{.field = v}).
struct GameEvent {};
