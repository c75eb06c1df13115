#pragma once
// The stand-in server's own copy of the match's call tables, kept apart from the client's so
// that tests catch a table that drifted on either side.
#include <memory>

#include "platform/net/ObjectSchema.h"

namespace standin {

constexpr uint32_t kMapIdentity = 1;
constexpr uint32_t kPlayerIdentity = 2;
constexpr uint32_t kRunnerIdentity = 4;

std::shared_ptr<const net::SchemaRegistry> MatchRegistry();

}  // namespace standin
