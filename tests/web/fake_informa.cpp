/*
 * Records each call routed through the installed client table and answers it from a queue kept per
 * operation. The constructor points the file-scope `current` at the object and installs
 * kFakeClient, whose entries all forward to codeCall, pairCall or connect. Those push a Call
 * holding the texts, the buffer sizes and the bytes the buffers held before the call, then take an
 * Answer from next and copy its strings into the caller's buffers, cut to fit. Because `current`
 * and the installed client are single globals, one FakeInforma serves at a time, and the
 * destructor clears both.
 */
#include "tests/web/fake_informa.h"

#include <algorithm>
#include <cstring>

#include "web/einforma_calls.h"

namespace kxtest {
namespace {

// Set by the constructor and cleared by the destructor; every forwarding function below reads it.
FakeInforma* current = nullptr;

// Copies at most size - 1 bytes and always terminates, so a 4-byte buffer given "ABCDE" ends up
// holding "ABC". size must be at least 1.
void put(char* buffer, std::size_t size, const std::string& text) {
    std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Keeps all size bytes, embedded NULs and whatever follows them included, so a Call shows the
// whole buffer as it came rather than stopping at the first terminator.
std::string contents(const char* buffer, std::size_t size) {
    return std::string(buffer, size);
}

int32_t configure(const KxInformaSettings*) {
    return 0;
}

int32_t codeCall(const std::string& operation, std::vector<std::string> texts, char* result, size_t size) {
    // The record is taken before the answer is written, so contents holds the caller's original
    // bytes.
    current->calls.push_back({operation, std::move(texts), {size}, {contents(result, size)}});
    FakeInforma::Answer answer = current->next(operation);
    if (!answer.writeNothing) put(result, size, answer.code);
    return answer.result;
}

int32_t pairCall(const std::string& operation, std::vector<std::string> texts, KxInformaPair* pairs,
                 size_t count) {
    // sizes and contents list every value buffer first and then every label buffer, in the order
    // Call documents.
    FakeInforma::Call call{operation, std::move(texts), {}, {}};
    for (std::size_t n = 0; n < count; ++n) {
        call.sizes.push_back(pairs[n].valueSize);
        call.contents.push_back(contents(pairs[n].value, pairs[n].valueSize));
    }
    for (std::size_t n = 0; n < count; ++n) {
        call.sizes.push_back(pairs[n].labelSize);
        call.contents.push_back(contents(pairs[n].label, pairs[n].labelSize));
    }
    current->calls.push_back(std::move(call));
    FakeInforma::Answer answer = current->next(operation);
    // With writeNothing set, no buffer is touched and only the result comes back.
    if (answer.writeNothing) return answer.result;
    // The code always goes into the first pair's value, so answer.values[0] lands in pairs[1].
    // count is taken to be at least 1.
    put(pairs[0].value, pairs[0].valueSize, answer.code);
    // Surplus on either side is ignored. With 3 pairs and 5 values only values 0 and 1 are
    // written; with 3 pairs and 1 value, pairs[2].value keeps what it held.
    for (std::size_t n = 1; n < count && n - 1 < answer.values.size(); ++n)
        put(pairs[n].value, pairs[n].valueSize, answer.values[n - 1]);
    // Labels map one to one from pair 0, unlike values, which are shifted by one to make room for
    // the code.
    for (std::size_t n = 0; n < count && n < answer.labels.size(); ++n)
        put(pairs[n].label, pairs[n].labelSize, answer.labels[n]);
    return answer.result;
}

int32_t connect(const char* user, const char* password, char* session, size_t sessionSize, char* result,
                size_t resultSize) {
    // texts hold user and password; sizes and contents list the session buffer before the result
    // buffer.
    current->calls.push_back({"connect",
                              {user, password},
                              {sessionSize, resultSize},
                              {contents(session, sessionSize), contents(result, resultSize)}});
    FakeInforma::Answer answer = current->next("connect");
    if (!answer.writeNothing) {
        // The session set by Answer::connected goes to the session buffer, and the code to the
        // result buffer.
        put(session, sessionSize, answer.session);
        put(result, resultSize, answer.code);
    }
    return answer.result;
}

int32_t cost(const char* session, const char* tag, const char* cif, KxInformaPair* pairs, size_t count) {
    return pairCall("cost", {session, tag, cif}, pairs, count);
}

int32_t fiscal(const char* session, const char* cif, KxInformaPair* pairs, size_t count) {
    return pairCall("fiscal", {session, cif}, pairs, count);
}

int32_t risk(const char* session, const char* cif, char* result, size_t size) {
    return codeCall("risk", {session, cif}, result, size);
}

int32_t searchCif(const char* session, const char* cif, char* result, size_t size) {
    return codeCall("search-cif", {session, cif}, result, size);
}

int32_t searchName(const char* session, const char* name, const char* second, char* result, size_t size) {
    return codeCall("search-name", {session, name, second}, result, size);
}

// Aggregate initialisation follows the declaration order of KxInformaClient's members, so these
// must stay in that order.
const KxInformaClient kFakeClient{configure, connect, cost, fiscal, risk, searchCif, searchName};

}  // namespace

FakeInforma::FakeInforma() {
    current = this;
    // From here on, the web layer's Informa calls reach the functions above.
    kx::web::setInformaClient(&kFakeClient);
}

FakeInforma::~FakeInforma() {
    kx::web::setInformaClient(nullptr);
    current = nullptr;
}

FakeInforma& FakeInforma::answer(const std::string& operation, Answer answer) {
    answers_[operation].push_back(std::move(answer));
    return *this;
}

int FakeInforma::count(const std::string& operation) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const Call& call) { return call.operation == operation; }));
}

// A queued answer is popped and remembered in last_. An empty queue replays the last popped
// answer. An operation never answered gets a default Answer: result 0 and empty strings, which are
// still written as empty texts because writeNothing is false.
FakeInforma::Answer FakeInforma::next(const std::string& operation) {
    std::deque<Answer>& queue = answers_[operation];
    if (!queue.empty()) {
        last_[operation] = queue.front();
        queue.pop_front();
    }
    return last_[operation];
}

}  // namespace kxtest
