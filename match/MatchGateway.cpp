/*
 * Forwards each request to the LiveService instance, which is looked up anew on every call instead
 * of being kept. Without an instance a command is dropped silently and IsConnected answers false.
 * The commands return nothing and do not test the connection here, so a caller that cares has to
 * ask IsConnected itself.
 */
#include "match/MatchGateway.h"

#include "online/LiveService.h"

bool MatchGateway::IsConnected() const {
    auto* live = LiveService::Instance();
    return live && live->IsConnected();
}
void MatchGateway::SetRegion(const std::string& region) {
    if (auto* live = LiveService::Instance()) live->SetRegion(region);
}
void MatchGateway::CreateParty() {
    if (auto* live = LiveService::Instance()) live->CreateParty();
}
void MatchGateway::SetPartyMode(const std::string& mode) {
    if (auto* live = LiveService::Instance()) live->SetPartyMode(mode);
}
void MatchGateway::StartMatchmaking() {
    if (auto* live = LiveService::Instance()) live->StartMatchmaking();
}
void MatchGateway::JoinParty(const std::string& partyKey) {
    if (auto* live = LiveService::Instance()) live->JoinParty(partyKey);
}
void MatchGateway::JoinServer(const std::string& shareCode) {
    if (auto* live = LiveService::Instance()) live->JoinServer(shareCode);
}
void MatchGateway::SetStatus(const std::string& status) {
    if (auto* live = LiveService::Instance()) live->SetStatus(status);
}
