/*
 * Builds a P-256 key and an X.509 certificate signed with that same key, and hands both back as
 * PEM text. Generate fills in every field and extension before it signs, since the signature
 * covers them all. OpenSSL objects sit in owning pointers, so a throw on the way frees them.
 */
#include "tools/standin/match/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace standin {

namespace {

// Copies the bytes out, because the memory belongs to the BIO and goes when it is freed.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(n));
}

// The certificate is passed as both issuer and subject, as it signs itself. X509_add_ext stores a
// copy, so the extension made here is still freed.
void AddExtension(X509* x, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) throw std::runtime_error("certificate extension failed");
    X509_add_ext(x, ext, -1);
    X509_EXTENSION_free(ext);
}

}  // namespace

SelfSignedCertificate SelfSignedCertificate::Generate(const std::string& host) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) throw std::runtime_error("key generation failed");
    std::unique_ptr<X509, decltype(&X509_free)> x(X509_new(), X509_free);
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x.get()), 1);
    // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), 7L * 24 * 3600);
    X509_set_pubkey(x.get(), key.get());
    X509_NAME* name = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1,
                               0);
    // Issuer equal to subject makes it self-issued; the name is copied, so its entry must be added
    // first.
    X509_set_issuer_name(x.get(), name);
    AddExtension(x.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(x.get(), NID_subject_alt_name, "DNS:" + host + ",IP:127.0.0.1");
    if (!X509_sign(x.get(), key.get(), EVP_sha256())) throw std::runtime_error("certificate signing failed");

    SelfSignedCertificate out;
    std::unique_ptr<BIO, decltype(&BIO_free)> cbio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(cbio.get(), x.get());
    out.certificatePem = BioText(cbio.get());
    std::unique_ptr<BIO, decltype(&BIO_free)> kbio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PrivateKey(kbio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    out.privateKeyPem = BioText(kbio.get());
    return out;
}

bool SelfSignedCertificate::WriteCertificate(const std::string& path) const {
    std::ofstream f(path, std::ios::binary);
    f << certificatePem;
    return static_cast<bool>(f);
}

}  // namespace standin
