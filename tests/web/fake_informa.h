#pragma once
// A client of the online service for tests, installed for the lifetime of the object: each call is
// recorded with its texts, the sizes of its buffers and what they held before the call, and is answered
// from a queue per operation (the last answer repeats). Nothing leaves the process.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace kxtest {

class FakeInforma {
  public:
    struct Answer {
        Answer(std::int32_t result = 0, std::string code = "", std::vector<std::string> values = {},
               std::vector<std::string> labels = {})
            : result(result), code(std::move(code)), values(std::move(values)), labels(std::move(labels)) {}
        std::int32_t result;
        std::string code;                 // written where the call puts its result code; value 1 for pairs
        std::vector<std::string> values;  // value 2 on (value 1 is the code)
        std::vector<std::string> labels;
        std::string session;        // connect
        bool writeNothing = false;  // leave every buffer as it came
    };
    // A connect that succeeds with this session id.
    static Answer connected(std::string session, std::string code = "") {
        Answer answer(0, std::move(code));
        answer.session = std::move(session);
        return answer;
    }
    struct Call {
        std::string operation;
        std::vector<std::string> texts;     // the texts passed, in order
        std::vector<std::size_t> sizes;     // each buffer's size, values then labels for pairs
        std::vector<std::string> contents;  // each buffer as it came
    };

    FakeInforma();
    ~FakeInforma();
    FakeInforma(const FakeInforma&) = delete;
    FakeInforma& operator=(const FakeInforma&) = delete;

    // Queues an answer of an operation: "connect", "cost", "fiscal", "risk", "search-cif", "search-name".
    // Each answers one call, in order; once none is left the last one answers again.
    FakeInforma& answer(const std::string& operation, Answer answer);
    std::vector<Call> calls;
    int count(const std::string& operation) const;

    Answer next(const std::string& operation);

  private:
    std::map<std::string, std::deque<Answer>> answers_;
    std::map<std::string, Answer> last_;
};

}  // namespace kxtest
