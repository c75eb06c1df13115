#pragma once
// Test equipment: a fresh self-signed certificate for "localhost" and 127.0.0.1, so the
// stand-in can serve wss:// and the client can verify it against that certificate alone.
#include <string>

namespace standin {

struct SelfSignedCertificate {
    std::string certificatePem;
    std::string privateKeyPem;
    // Throws std::runtime_error when OpenSSL fails.
    static SelfSignedCertificate Generate(const std::string& host = "localhost");
    // Writes the certificate (the trust anchor for the client) to a file.
    bool WriteCertificate(const std::string& path) const;
};

}  // namespace standin
