/*
 * Adapts the session object's requests to the client table. Each request function reaches the
 * client through configured(), which hands it the current service settings first, and passes the
 * program's texts as terminated C strings. Result and session texts travel in InPlace buffers that
 * come back at their original length, while value and label pairs travel in buffers laid out by
 * pairCall and are read back up to their first NUL. The client used is the one installed by
 * setInformaClient, or the HTTPS client when none is.
 */
#include "web/einforma_calls.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "web/settings.h"

namespace kx::web {
namespace {

constexpr std::size_t kLabelSize = 40;
// Each entry is one pair's value buffer size, so cost answers fill 7 pairs and fiscal answers 10;
// every label buffer holds kLabelSize bytes.
constexpr std::size_t kCostSizes[] = {16, 256, 15, 10, 6, 10, 15};
constexpr std::size_t kFiscalSizes[] = {15, 196, 21, 151, 6, 27, 65, 14, 14, 65};

// A function-local static; nullptr selects the HTTPS client.
const KxInformaClient*& installed() {
    static const KxInformaClient* client = nullptr;
    return client;
}

// The service's settings go to the client before every call, so a changed kx.ini takes effect at once.
const KxInformaClient& configured() {
    // The settings are read again on every call; an empty address is only reported, and the HTTPS
    // client then answers without sending anything.
    const KxInformaClient& client = informaClient();
    ServiceSettings settings = serviceSettings();
    if (settings.cServiceUrl.empty())
        std::fprintf(stderr, "Nuvial: no service address: set ServiceUrl in section [Nuvial] of kx.ini\n");
    // given points into settings, which lives until this function returns; the HTTPS client copies
    // the texts into its own settings.
    KxInformaSettings given{settings.cServiceUrl.c_str(), settings.cCaFile.c_str(),
                            settings.nConnectTimeoutMs, settings.nTimeoutMs};
    client.configure(&given);
    return client;
}

// A text passed in place: its bytes and a terminator, as the run time hands a text to a library.
struct InPlace {
    // The bytes plus one terminator, so size() is the text's length plus one and the client may
    // write that many bytes.
    explicit InPlace(const std::string& text) : bytes(text.begin(), text.end()) { bytes.push_back('\0'); }
    char* data() { return bytes.data(); }
    std::size_t size() const { return bytes.size(); }
    // The buffer back in the text, at its own length.
    void giveBack(std::string& text) const { text.assign(bytes.data(), bytes.size() - 1); }
    std::vector<char> bytes;
};

// A buffer's text up to its first NUL, never beyond its end.
std::string readBack(const std::vector<char>& buffer) {
    const char* end = static_cast<const char*>(std::memchr(buffer.data(), '\0', buffer.size()));
    return std::string(buffer.data(), end ? end : buffer.data() + buffer.size());
}

template <class Call>
InformaPairs pairCall(std::span<const std::size_t> sizes, Call call) {
    std::vector<std::vector<char>> values;
    std::vector<std::vector<char>> labels;
    std::vector<KxInformaPair> pairs;
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        values.emplace_back(sizes[n], 'z');
        labels.emplace_back(kLabelSize, 'z');
    }
    // The first value is then NUL-filled except its first 15 bytes, so a call that writes nothing
    // there reads back as fifteen 'z', a code no result row holds.
    values[0].assign(values[0].size(), '\0');
    std::fill_n(values[0].begin(), 15, 'z');
    // The pairs point into values and labels, which stay alive and unresized until the answer is
    // read back.
    for (std::size_t n = 0; n < sizes.size(); ++n)
        pairs.push_back({values[n].data(), values[n].size(), labels[n].data(), labels[n].size()});
    InformaPairs answer;
    answer.nResult = call(pairs.data(), pairs.size());
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        answer.aValores.push_back(readBack(values[n]));
        answer.aLabels.push_back(readBack(labels[n]));
    }
    return answer;
}

// A call whose result code goes to a buffer passed in place.
template <class Call>
std::int32_t codeCall(std::string& cResult, Call call) {
    // The result is copied in and, after the call, written back at its original length whatever
    // the call returned.
    InPlace result(cResult);
    std::int32_t nResult = call(result.data(), result.size());
    result.giveBack(cResult);
    return nResult;
}

// A copy, so c_str() ends it with a terminator; a session with an embedded NUL reaches the client
// only up to that NUL.
std::string cText(std::string_view text) {
    return std::string(text);
}

}  // namespace

const KxInformaClient& informaClient() {
    return installed() ? *installed() : *kxinforma_https_client();
}

void setInformaClient(const KxInformaClient* client) {
    installed() = client;
}

std::int32_t EINFORMA_PETICIONCONEXION(std::string_view cUser, std::string_view cPassword,
                                       std::string& cSession, std::string& cResult) {
    const KxInformaClient& client = configured();
    InPlace session(cSession);
    InPlace result(cResult);
    // Copied so it has a terminator; the copy is cleared with explicit_bzero once the client
    // returns.
    std::string password(cPassword);
    std::int32_t nResult = client.connect(cText(cUser).c_str(), password.c_str(), session.data(),
                                          session.size(), result.data(), result.size());
    explicit_bzero(password.data(), password.size());
    session.giveBack(cSession);
    result.giveBack(cResult);
    return nResult;
}

InformaPairs EINFORMA_PETICIONCOSTE(std::string_view cSession, std::string_view cTag, std::string_view cCif) {
    const KxInformaClient& client = configured();
    return pairCall(kCostSizes, [&](KxInformaPair* pairs, std::size_t count) {
        return client.cost(cText(cSession).c_str(), cText(cTag).c_str(), cText(cCif).c_str(), pairs, count);
    });
}

InformaPairs EINFORMA_PETICIONDATOSFISCALES(std::string_view cSession, std::string_view cCif) {
    const KxInformaClient& client = configured();
    return pairCall(kFiscalSizes, [&](KxInformaPair* pairs, std::size_t count) {
        return client.fiscal(cText(cSession).c_str(), cText(cCif).c_str(), pairs, count);
    });
}

std::int32_t EINFORMA_PETICIONRIESGO(std::string_view cSession, std::string_view cCif, std::string& cResult) {
    const KxInformaClient& client = configured();
    return codeCall(cResult, [&](char* result, std::size_t size) {
        return client.risk(cText(cSession).c_str(), cText(cCif).c_str(), result, size);
    });
}

std::int32_t EINFORMA_BUSQUEDACIFNIF(std::string_view cSession, std::string_view cCif, std::string& cResult) {
    const KxInformaClient& client = configured();
    return codeCall(cResult, [&](char* result, std::size_t size) {
        return client.searchCif(cText(cSession).c_str(), cText(cCif).c_str(), result, size);
    });
}

std::int32_t EINFORMA_BUSQUEDARAZONSOCIAL(std::string_view cSession, std::string_view cName,
                                          std::string_view cSecond, std::string& cResult) {
    const KxInformaClient& client = configured();
    return codeCall(cResult, [&](char* result, std::size_t size) {
        return client.searchName(cText(cSession).c_str(), cText(cName).c_str(), cText(cSecond).c_str(),
                                 result, size);
    });
}

}  // namespace kx::web
