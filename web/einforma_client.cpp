// The online service's client over HTTPS: one POST per operation to the service address + "/" + operation,
// form-encoded both ways, the peer's certificate and host name verified, plain http refused.

#include "web/einforma_client.h"

#include <curl/curl.h>
#include <string.h>

#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/rt/text.h"
#include "web/einforma_form.h"

namespace {

using kx::web::InformaAnswer;

// Returned in place of the service's result: -1 when no answer arrived, -2 when one arrived but
// could not be read.
constexpr std::int32_t kNoAnswer = -1;
constexpr std::int32_t kUnreadable = -2;
// Written to the result, or to the first value, when there is no answer; EInforma's table shows it
// as the connection error.
constexpr char kConnectionCode[] = "3";

struct Settings {
    std::string serviceUrl;
    std::string caFile;
    // Defaults in milliseconds, kept unless configure gives positive values.
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;
};

Settings& settings() {
    static Settings instance;
    return instance;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// Texts that may carry the password are wiped before their memory is given back.
void wipe(std::string& text) {
    explicit_bzero(text.data(), text.size());
}

void wipe(Fields& fields) {
    for (auto& [key, value] : fields)
        wipe(value);
}

// Copies at most size - 1 bytes and always ends with a NUL; a null buffer or zero size is left
// untouched. Example: "FAC_SGC_1019" into a 5-byte buffer gives "FAC_".
void put(char* buffer, std::size_t size, std::string_view text) {
    if (buffer == nullptr || size == 0) return;
    std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

std::string field(const InformaAnswer& answer, std::string_view key) {
    auto found = answer.fields.find(key);
    // A missing key gives an empty text; a found value is converted to CP1252 for the program.
    return found == answer.fields.end() ? std::string() : kx::rt::toCp1252(found->second);
}

// libcurl's write callback: returning 0 instead of the byte count stops the transfer with
// CURLE_WRITE_ERROR, so a body that would pass kMaxAnswerSize + 1 bytes is refused whole.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    std::size_t bytes = size * count;
    if (body->size() + bytes > kx::web::kMaxAnswerSize + 1) return 0;  // too long: stop reading
    body->append(data, bytes);
    return bytes;
}

enum class Outcome { Answered, NoAnswer, Unreadable };

Outcome send(std::string_view operation, const std::string& request, InformaAnswer& answer) {
    const Settings& current = settings();
    std::string url = current.serviceUrl;
    // A slash is added only when the address lacks one, so "host/" and "host" both give
    // "host/connect".
    if (!url.ends_with('/')) url += '/';
    url += operation;

    CURL* curl = curl_easy_init();
    if (curl == nullptr) return Outcome::NoAnswer;
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!current.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, current.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, current.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, current.timeoutMs);
    // NOSIGNAL keeps libcurl from using signals for its timeouts; redirects are not followed, so a
    // redirect's status is not 200 and counts as no answer.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Read before cleanup frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // collect refusing a too-long body makes libcurl report a write error, which is classed as
    // unreadable rather than as no answer.
    if (code == CURLE_WRITE_ERROR) return Outcome::Unreadable;
    if (code != CURLE_OK || status != 200) return Outcome::NoAnswer;
    auto read = kx::web::readAnswer(body);
    if (!read) return Outcome::Unreadable;
    answer = std::move(*read);
    return Outcome::Answered;
}

// One operation: the fields go out as UTF-8; the answer comes back read, or the reason there is none.
Outcome post(std::string_view operation, Fields fields, InformaAnswer& answer) {
    static std::once_flag started;
    // curl_global_init runs once per process, before the first handle is made.
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Fields wire;
    for (const auto& [key, value] : fields)
        wire.emplace_back(key, kx::rt::toUtf8(value));
    std::string request = kx::web::formBody(wire);
    // The caller's fields and their UTF-8 copies are wiped as soon as the body is built, and the
    // body once the request is done.
    wipe(fields);
    wipe(wire);
    // With no service address nothing is sent and the call counts as no answer.
    Outcome outcome = settings().serviceUrl.empty() ? Outcome::NoAnswer : send(operation, request, answer);
    wipe(request);
    return outcome;
}

// The pairs from the answer's value<n> and label<n>; missing ones empty.
void putPairs(const InformaAnswer& answer, KxInformaPair* pairs, std::size_t count) {
    for (std::size_t n = 0; n < count; ++n) {
        // Field names are 1-based: pairs[0] is filled from value1 and label1.
        std::string number = std::to_string(n + 1);
        put(pairs[n].value, pairs[n].valueSize, field(answer, "value" + number));
        put(pairs[n].label, pairs[n].labelSize, field(answer, "label" + number));
    }
}

// Operations whose answer is a result code.
std::int32_t codeOperation(std::string_view operation, Fields fields, char* result, std::size_t resultSize) {
    InformaAnswer answer;
    // No answer writes "3" and returns -1; an unreadable answer returns -2 and leaves the result
    // buffer as the caller prepared it; otherwise the answer's code and result are passed on.
    switch (post(operation, std::move(fields), answer)) {
        case Outcome::NoAnswer:
            put(result, resultSize, kConnectionCode);
            return kNoAnswer;
        case Outcome::Unreadable:
            return kUnreadable;
        case Outcome::Answered:
            break;
    }
    put(result, resultSize, field(answer, "code"));
    return answer.result;
}

// Operations whose answer is value and label pairs.
std::int32_t pairOperation(std::string_view operation, Fields fields, KxInformaPair* pairs,
                           std::size_t count) {
    InformaAnswer answer;
    switch (post(operation, std::move(fields), answer)) {
        case Outcome::NoAnswer:
            // With no answer only the first value gets the connection code; the other buffers keep
            // their fill.
            if (count > 0) put(pairs[0].value, pairs[0].valueSize, kConnectionCode);
            return kNoAnswer;
        case Outcome::Unreadable:
            return kUnreadable;
        case Outcome::Answered:
            break;
    }
    putPairs(answer, pairs, count);
    return answer.result;
}

std::string text(const char* value) {
    return value == nullptr ? std::string() : std::string(value);
}

int32_t configure(const KxInformaSettings* given) {
    Settings& current = settings();
    // Every configure starts from the defaults, so an omitted field or a timeout of zero or less
    // does not keep an earlier value; nullptr resets everything.
    current = Settings{};
    if (given == nullptr) return 0;
    current.serviceUrl = text(given->serviceUrl);
    current.caFile = text(given->caFile);
    if (given->connectTimeoutMs > 0) current.connectTimeoutMs = given->connectTimeoutMs;
    if (given->timeoutMs > 0) current.timeoutMs = given->timeoutMs;
    return 0;
}

int32_t connect(const char* user, const char* password, char* session, size_t sessionSize, char* result,
                size_t resultSize) {
    InformaAnswer answer;
    Fields fields;
    fields.reserve(2);
    fields.emplace_back("user", text(user));
    fields.emplace_back("password", text(password));
    Outcome outcome = post("connect", std::move(fields), answer);
    // As in codeOperation, except that a readable answer also fills the session buffer.
    if (outcome == Outcome::NoAnswer) {
        put(result, resultSize, kConnectionCode);
        return kNoAnswer;
    }
    if (outcome == Outcome::Unreadable) return kUnreadable;
    put(session, sessionSize, field(answer, "session"));
    put(result, resultSize, field(answer, "code"));
    return answer.result;
}

int32_t cost(const char* session, const char* tag, const char* cif, KxInformaPair* pairs, size_t count) {
    return pairOperation("cost", {{"session", text(session)}, {"tag", text(tag)}, {"cif", text(cif)}}, pairs,
                         count);
}

int32_t fiscal(const char* session, const char* cif, KxInformaPair* pairs, size_t count) {
    return pairOperation("fiscal", {{"session", text(session)}, {"cif", text(cif)}}, pairs, count);
}

int32_t risk(const char* session, const char* cif, char* result, size_t resultSize) {
    return codeOperation("risk", {{"session", text(session)}, {"cif", text(cif)}}, result, resultSize);
}

int32_t searchCif(const char* session, const char* cif, char* result, size_t resultSize) {
    return codeOperation("search-cif", {{"session", text(session)}, {"cif", text(cif)}}, result, resultSize);
}

int32_t searchName(const char* session, const char* name, const char* second, char* result,
                   size_t resultSize) {
    return codeOperation("search-name",
                         {{"session", text(session)}, {"name", text(name)}, {"second", text(second)}}, result,
                         resultSize);
}

// Aggregate initialization: the functions must stand in the order of KxInformaClient's members.
const KxInformaClient kHttpsClient{configure, connect, cost, fiscal, risk, searchCif, searchName};

}  // namespace

// The table is a static constant, so the pointer stays valid for the whole program.
extern "C" const KxInformaClient* kxinforma_https_client(void) {
    return &kHttpsClient;
}
