#pragma once
// A throwaway certificate authority and a server certificate it signed for 127.0.0.1 and localhost, made
// afresh at each start. The authority's certificate is written to a private folder for clients to trust; the
// keys never leave memory.

#include <openssl/ssl.h>

#include <filesystem>
#include <memory>

namespace kxinforma {

struct TlsIdentity {
    std::filesystem::path caFile;
    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context{nullptr, SSL_CTX_free};
};

// Makes the identity; the folder is created with mode 0700 when missing. Throws std::runtime_error.
TlsIdentity makeTlsIdentity(const std::filesystem::path& folder);

}  // namespace kxinforma
