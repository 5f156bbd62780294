/*
 * Reads an answer script line by line into one queue per operation, then hands out answers from
 * those queues. read splits each line into words. The first word is the operation, delay= and
 * http= words are numbers, "garbage" is a flag, and any other word is the body, which must come
 * last. next pops the front of an operation's queue and remembers it, so once the queue is empty
 * the last answer given repeats.
 */
#include "tools/kxinforma/answer_script.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kxinforma {
namespace {

// The whole text must be a non-negative int: "250" gives 250, while "25ms", "-1", "" or a value
// beyond int throw with what.
int number(const std::string& text, const std::string& what) {
    std::size_t end = 0;
    int value = -1;
    try {
        value = std::stoi(text, &end);
    } catch (const std::exception&) {
        end = 0;
    }
    if (end != text.size() || value < 0) throw std::runtime_error(what);
    return value;
}

}  // namespace

AnswerScript AnswerScript::read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    AnswerScript script;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // Drops a trailing carriage return so scripts with Windows line ends read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string operation;
        // A blank line has no first word; a line whose first word starts with "#" is a comment.
        if (!(words >> operation) || operation.starts_with("#")) continue;
        std::string where = file.string() + ":" + std::to_string(lineNumber);
        ScriptedAnswer answer;
        std::string word;
        while (words >> word) {
            if (word.starts_with("delay=")) {
                answer.delayMs = number(word.substr(6), where + ": bad delay");
            } else if (word.starts_with("http=")) {
                answer.httpStatus = number(word.substr(5), where + ": bad status");
            } else if (word == "garbage") {
                answer.garbage = true;
            } else {
                answer.body = word;
                // The body must be the line's last word: "cost result=0 delay=5" throws, while
                // "cost delay=5 result=0" reads.
                if (words >> word) throw std::runtime_error(where + ": more than one body");
            }
        }
        script.answers_[operation].push_back(answer);
    }
    return script;
}

std::optional<ScriptedAnswer> AnswerScript::next(const std::string& operation) {
    auto queue = answers_.find(operation);
    if (queue == answers_.end()) return std::nullopt;
    if (!queue->second.empty()) {
        last_[operation] = queue->second.front();
        queue->second.pop_front();
    }
    // With the queue used up, the answer given last is given again. Each operation in answers_ got
    // at least one answer when read, so the first call always fills last_.
    return last_[operation];
}

}  // namespace kxinforma
