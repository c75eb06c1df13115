#pragma once
// What the match client asks of the live gateway; the default goes to LiveService, tests
// record the commands instead.
#include <string>

class MatchGateway {
public:
    virtual ~MatchGateway() = default;
    virtual bool IsConnected() const;
    virtual void SetRegion(const std::string& region);
    virtual void CreateParty();
    virtual void SetPartyMode(const std::string& mode);
    virtual void StartMatchmaking();
    virtual void JoinParty(const std::string& partyKey);
    virtual void JoinServer(const std::string& shareCode);
    virtual void SetStatus(const std::string& status);
};
