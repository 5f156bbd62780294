#include "tools/kxinforma/tls_identity.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace kxinforma {
namespace {

using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;
using Certificate = std::unique_ptr<X509, void (*)(X509*)>;

// The message carries the text of the earliest error in OpenSSL's queue.
void check(bool ok, const char* what) {
    if (ok) return;
    char reason[256] = "";
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw std::runtime_error(std::string(what) + ": " + reason);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key");
    return key;
}

// issuer is the certificate itself for the authority and the authority for the server; that is how
// "keyid" finds the authority's subject key identifier.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, valid from an hour ago for two days.
Certificate newCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    Certificate certificate(X509_new(), X509_free);
    // Version value 2 is X.509 v3, the version that carries extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Starting an hour back lets a client whose clock is up to an hour behind still accept the
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 2 * 86400);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return certificate;
}

}  // namespace

TlsIdentity makeTlsIdentity(const std::filesystem::path& folder) {
    // create_directories does nothing for a folder that exists, but the chmod after it still
    // narrows that folder to its owner.
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0700);

    Key caKey = newKey();
    Certificate ca = newCertificate(caKey.get(), "kxinforma throwaway authority", 1);
    // Issuer equal to subject makes the authority self-signed.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The server's authority key identifier, added with "keyid" below, copies this value.
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "sign the authority");

    Key serverKey = newKey();
    Certificate server = newCertificate(serverKey.get(), "localhost", 2);
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "sign the server");

    TlsIdentity identity;
    identity.caFile = folder / "ca.pem";
    // The file is closed before the write's result is checked, so a failed write does not leave it
    // open.
    FILE* out = std::fopen(identity.caFile.c_str(), "w");
    check(out != nullptr, "write the authority");
    bool written = PEM_write_X509(out, ca.get()) == 1;
    std::fclose(out);
    check(written, "write the authority");

    identity.context.reset(SSL_CTX_new(TLS_server_method()));
    check(identity.context != nullptr, "context");
    SSL_CTX_set_min_proto_version(identity.context.get(), TLS1_2_VERSION);
    check(SSL_CTX_use_certificate(identity.context.get(), server.get()) == 1, "certificate");
    check(SSL_CTX_use_PrivateKey(identity.context.get(), serverKey.get()) == 1, "key");
    return identity;
}

}  // namespace kxinforma
