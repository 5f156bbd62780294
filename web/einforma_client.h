#ifndef KX_WEB_EINFORMA_CLIENT_H
#define KX_WEB_EINFORMA_CLIENT_H
/* The online company-information service's client, a C interface. Texts in and out are NUL-terminated bytes
 * of the program's code page (1252). Every output buffer comes with its size in bytes; the client writes at
 * most size - 1 bytes and a NUL into it. Results: 0 the service answered; above 0 the service's own failure
 * number; -1 no answer (transport failure, time-out, refused certificate, no service address), with the code
 * "3" written where the call puts its result code; -2 an answer that could not be read, buffers untouched.
 * The protocol is in web/README.md. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KxInformaSettings {
    const char* serviceUrl; /* "https://host[:port]/path"; anything else is refused */
    const char* caFile;     /* certificates to trust, PEM; NULL or "": the system's */
    int32_t connectTimeoutMs;
    int32_t timeoutMs;
} KxInformaSettings;

/* A value and its label, each in a buffer of the caller's. */
typedef struct KxInformaPair {
    char* value;
    size_t valueSize;
    char* label;
    size_t labelSize;
} KxInformaPair;

typedef struct KxInformaClient {
    int32_t (*configure)(const KxInformaSettings* settings);
    /* The session id goes to session, the result code to result. */
    int32_t (*connect)(const char* user, const char* password, char* session, size_t sessionSize,
                       char* result, size_t resultSize);
    /* Value 1 of the pairs carries the result code. */
    int32_t (*cost)(const char* session, const char* tag, const char* cif, KxInformaPair* pairs,
                    size_t count);
    int32_t (*fiscal)(const char* session, const char* cif, KxInformaPair* pairs, size_t count);
    int32_t (*risk)(const char* session, const char* cif, char* result, size_t resultSize);
    int32_t (*searchCif)(const char* session, const char* cif, char* result, size_t resultSize);
    int32_t (*searchName)(const char* session, const char* name, const char* second, char* result,
                          size_t resultSize);
} KxInformaClient;

/* The client over HTTPS (libcurl). */
const KxInformaClient* kxinforma_https_client(void);

#ifdef __cplusplus
}
#endif

#endif
