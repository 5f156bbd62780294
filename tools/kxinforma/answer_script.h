#pragma once
// The answers the stand-in service gives, read from a script: one line per answer,
//
//     OPERATION [delay=MS] [http=STATUS | garbage | BODY]
//
// OPERATION is the request's path ("connect", "cost", "fiscal", "risk", "search-cif", "search-name"); BODY is
// the form-encoded answer sent as it stands ("result=0&session=..."); http=STATUS answers that HTTP status
// with no body; garbage answers bytes no client can read. The lines of an operation answer its requests in
// order, and the last one answers again once they are used up. Blank lines and lines starting with "#" are
// skipped.

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kxinforma {

struct ScriptedAnswer {
    int delayMs = 0;
    int httpStatus = 200;
    bool garbage = false;
    std::string body;
};

class AnswerScript {
  public:
    // Throws std::runtime_error naming the line that cannot be read.
    static AnswerScript read(const std::filesystem::path& file);
    // The next answer of an operation; nothing for one the script does not know.
    std::optional<ScriptedAnswer> next(const std::string& operation);

  private:
    std::map<std::string, std::deque<ScriptedAnswer>> answers_;
    std::map<std::string, ScriptedAnswer> last_;
};

}  // namespace kxinforma
