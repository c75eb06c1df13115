#pragma once
// The three networked identities of a match, for the connection's decoder.
#include <memory>

#include "platform/net/ObjectSchema.h"

namespace MatchSchemas {

std::shared_ptr<const net::SchemaRegistry> Registry();

}  // namespace MatchSchemas
