/*
 * Turns script text into a Script. ReadScript splits the text into numbered, trimmed lines,
 * dropping blank lines and lines that start with a single quote, and Reader walks them with one
 * cursor, at_. Read accepts only Subs and Dims at the top level. Block gathers statements up to a
 * closing keyword, Next builds For, Do While and If with nested Blocks, and Single handles
 * one-line statements. Expressions are kept as raw text for the interpreter; only block structure
 * and statement shapes are checked here.
 */
#include "tests/support/testtool/script.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace kxtest::testtool {
namespace {

// cUpper is the upper-case copy used for keyword matching, and cText keeps the script's spelling
// for names and texts.
struct Line {
    int nLine;
    std::string cText;  // trimmed
    std::string cUpper;
};

// Only blanks and tabs are trimmed.
std::string trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The keyword at the start of the line, as a whole word.
bool startsWith(const Line& line, const std::string& cKeyword) {
    // A keyword matches only as a whole word, so "DIM" matches "Dim x" but not "Dimension = 1".
    // Two-word keywords need exactly one blank in the line, so "End  If" is not END IF.
    return line.cUpper.starts_with(cKeyword) &&
           (line.cUpper.size() == cKeyword.size() || !isNameChar(line.cUpper[cKeyword.size()]));
}

std::string after(const Line& line, const std::string& cKeyword) {
    // The keyword's length is applied to cText, so the rest keeps its original case.
    return trim(line.cText.substr(cKeyword.size()));
}

// Where the word occurs in the upper-case text outside string literals; npos when it does not.
std::size_t findWord(const std::string& cUpper, const std::string& cWord, std::size_t from = 0) {
    // Quotes are counted from the start, even for positions before from, so the quoted state is
    // right where the search begins. TO matches in "1 TO 10" but not in "TOTAL".
    bool quoted = false;
    for (std::size_t i = 0; i < cUpper.size(); ++i) {
        if (cUpper[i] == '"') quoted = !quoted;
        if (quoted || i < from || cUpper.compare(i, cWord.size(), cWord) != 0) continue;
        bool before = i == 0 || !isNameChar(cUpper[i - 1]);
        bool behind = i + cWord.size() == cUpper.size() || !isNameChar(cUpper[i + cWord.size()]);
        if (before && behind) return i;
    }
    return std::string::npos;
}

// An identifier that opens the line, with its length.
std::size_t nameLength(const std::string& text) {
    // Zero when the text does not start with a letter, as with "_x" or "1a"; "a1(3)" gives 2.
    std::size_t n = 0;
    while (n < text.size() && isNameChar(text[n]))
        ++n;
    return std::isalpha(static_cast<unsigned char>(text.empty() ? ' ' : text[0])) ? n : 0;
}

const std::set<std::string> kObjects = {"WINDOW",  "EDITBOX",  "RADIOBUTTON", "CHECKBOX",
                                        "LISTBOX", "COMBOBOX", "BUTTON",      "GUIOBJECT"};

class Reader {
  public:
    explicit Reader(std::vector<Line> lines) : lines_(std::move(lines)) {}

    // A Sub's name ends at the first character that cannot be part of a name, so Sub Main() gives
    // MAIN, and a later Sub of the same name replaces the earlier one. Block leaves at_ on End
    // Sub, and the ++at_ after it steps past that line.
    Script Read() {
        Script script;
        while (at_ < lines_.size()) {
            const Line& line = lines_[at_];
            if (startsWith(line, "SUB")) {
                std::string name = after(line, "SUB");
                name = Upper(name.substr(0, nameLength(name)));
                int opened = line.nLine;
                ++at_;
                script.aSubs[name] = Block(opened, "SUB", {"END SUB"});
                ++at_;
                continue;
            }
            // Only Dim statements may stand outside a Sub; they become the globals that Run
            // executes first.
            if (!startsWith(line, "DIM")) throw ReplayError(line.nLine, "unknown statement outside a Sub");
            script.aGlobals.push_back(Single(line));
            ++at_;
        }
        return script;
    }

  private:
    // The statements up to one of the closing keywords, which is left at at_; an open block is an error
    // naming its opening line.
    std::vector<Statement> Block(int nOpened, const std::string& cOpening,
                                 std::vector<std::string> aClosing) {
        // open_ holds the closings of every block being read, so a line that closes an outer block
        // shows that this one was left open. In For … If x Then … Next, the error names the If's
        // line.
        std::vector<Statement> body;
        open_.push_back(aClosing);
        while (at_ < lines_.size()) {
            const Line& line = lines_[at_];
            for (const std::string& closing : aClosing)
                if (startsWith(line, closing)) {
                    open_.pop_back();
                    return body;
                }
            // The line closes a block around this one: this one was left open.
            for (const auto& outer : open_)
                for (const std::string& closing : outer)
                    if (startsWith(line, closing)) throw ReplayError(nOpened, cOpening + " left open");
            body.push_back(Next());
        }
        // Running out of lines also names the opening line.
        throw ReplayError(nOpened, cOpening + " left open");
    }

    Statement Next() {
        const Line& line = lines_[at_];
        Statement statement;
        statement.nLine = line.nLine;
        // For i = 1 To 10 Step 2 yields target i, from 1, to 10 and step 2, and without Step the
        // step is "1". To and Step are searched outside quotes; the = is the first in the line.
        // Text after Next is ignored.
        if (startsWith(line, "FOR")) {
            statement.eKind = Statement::Kind::For;
            std::string rest = after(line, "FOR");
            std::string upper = Upper(rest);
            std::size_t equals = rest.find('=');
            std::size_t to = findWord(upper, "TO");
            std::size_t step = findWord(upper, "STEP");
            if (equals == std::string::npos || to == std::string::npos || to < equals)
                throw ReplayError(line.nLine, "For without = and To");
            statement.cTarget = trim(rest.substr(0, equals));
            statement.cFrom = trim(rest.substr(equals + 1, to - equals - 1));
            statement.cTo = trim(rest.substr(to + 2, step == std::string::npos ? step : step - to - 2));
            statement.cStep = step == std::string::npos ? "1" : trim(rest.substr(step + 4));
            ++at_;
            statement.aBody = Block(line.nLine, "For", {"NEXT"});
            ++at_;
            return statement;
        }
        if (startsWith(line, "DO WHILE")) {
            statement.eKind = Statement::Kind::DoWhile;
            // The condition is the rest of the line, and the Loop line is stepped past after the
            // body.
            statement.cText = after(line, "DO WHILE");
            ++at_;
            statement.aBody = Block(line.nLine, "Do While", {"LOOP"});
            ++at_;
            return statement;
        }
        if (startsWith(line, "IF")) {
            // Then must end the line, so a single-line If is rejected. The condition is the text
            // between If and Then.
            std::size_t then = findWord(line.cUpper, "THEN");
            if (then == std::string::npos || !trim(line.cText.substr(then + 4)).empty())
                throw ReplayError(line.nLine, "If without Then at the end of its line");
            statement.eKind = Statement::Kind::If;
            statement.cText = trim(line.cText.substr(2, then - 2));
            ++at_;
            // The body ends at Else or End If with at_ on that line, so Else opens the second body
            // and the last ++at_ steps past End If.
            statement.aBody = Block(line.nLine, "If", {"ELSE", "END IF"});
            if (startsWith(lines_[at_], "ELSE")) {
                ++at_;
                statement.aElse = Block(line.nLine, "If", {"END IF"});
            }
            ++at_;
            return statement;
        }
        ++at_;
        return Single(line);
    }

    Statement Single(const Line& line) {
        Statement statement;
        statement.nLine = line.nLine;
        // A closing keyword that reaches Single was claimed by no open block, so it stands out of
        // place.
        for (const char* closing : {"NEXT", "LOOP", "END IF", "ELSE", "END SUB", "SUB"})
            if (startsWith(line, closing))
                throw ReplayError(line.nLine, std::string(closing) + " out of place");
        // The form is Dim name, an optional (size expression) and an optional As clause whose type
        // is ignored. declared_ spans the whole script, so the same name dimmed in two Subs is a
        // duplicate.
        if (startsWith(line, "DIM")) {
            statement.eKind = Statement::Kind::Dim;
            std::string rest = after(line, "DIM");
            std::size_t n = nameLength(rest);
            if (n == 0) throw ReplayError(line.nLine, "Dim without a name");
            statement.cTarget = Upper(rest.substr(0, n));
            std::string tail = trim(rest.substr(n));
            if (tail.starts_with('(')) {
                std::size_t close = tail.find(')');
                if (close == std::string::npos) throw ReplayError(line.nLine, "Dim without )");
                statement.cFrom = trim(tail.substr(1, close - 1));
                tail = trim(tail.substr(close + 1));
            }
            // As must be followed by a blank, so a bare "As" is rejected.
            if (!tail.empty() && !Upper(tail).starts_with("AS "))
                throw ReplayError(line.nLine, "unknown statement");
            if (!declared_.insert(statement.cTarget).second)
                throw ReplayError(line.nLine, "duplicate Dim of " + statement.cTarget);
            return statement;
        }
        if (startsWith(line, "MSGBOX")) {
            statement.eKind = Statement::Kind::MsgBox;
            statement.cText = after(line, "MSGBOX");
            return statement;
        }
        if (startsWith(line, "CALL")) {
            statement.eKind = Statement::Kind::Call;
            // Everything after Call, upper-cased, is taken as the Sub name.
            statement.cTarget = Upper(after(line, "CALL"));
            return statement;
        }
        std::size_t n = nameLength(line.cText);
        std::string name = Upper(line.cText.substr(0, n));
        // An object statement starts with a kind followed directly by ( or a dot. "Button (" with
        // a blank falls through to the cases below.
        if (n > 0 && kObjects.contains(name) && n < line.cText.size() &&
            (line.cText[n] == '(' || line.cText[n] == '.')) {
            statement.eKind = Statement::Kind::Object;
            statement.cText = line.cText;
            return statement;
        }
        // A bare name on its own line calls the Sub of that name.
        if (n > 0 && n == line.cText.size()) {
            statement.eKind = Statement::Kind::Call;
            statement.cTarget = name;
            return statement;
        }
        // The first = splits target from value, so x = a = b assigns the result of comparing a
        // with b. The target is a plain name, or name(index) with the parenthesis right after the
        // name.
        std::size_t equals = line.cText.find('=');
        if (n > 0 && equals != std::string::npos) {
            std::string target = trim(line.cText.substr(0, equals));
            bool plain = nameLength(target) == target.size();
            bool indexed = target.ends_with(')') && target.find('(') == nameLength(target);
            if (plain || indexed) {
                statement.eKind = Statement::Kind::Assign;
                statement.cTarget = target;
                statement.cText = trim(line.cText.substr(equals + 1));
                return statement;
            }
        }
        throw ReplayError(line.nLine, "unknown statement");
    }

    std::vector<Line> lines_;
    std::size_t at_ = 0;
    std::set<std::string> declared_;
    std::vector<std::vector<std::string>> open_;  // the closing keywords of the blocks being read
};

}  // namespace

// The message starts with "line N: ", and nLine keeps the number apart for callers.
ReplayError::ReplayError(int nLine, const std::string& cWhat)
    : std::runtime_error("line " + std::to_string(nLine) + ": " + cWhat), nLine(nLine) {}

std::string Upper(std::string cText) {
    for (char& c : cText)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return cText;
}

Script ReadScript(const std::string& cText) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // Numbers count every physical line, blank and comment lines included, so errors match the
    // script as written, and the CR of CRLF endings is dropped. The condition start <= size also
    // reads the empty line after a trailing newline.
    for (int number = 1; start <= cText.size(); ++number) {
        std::size_t end = cText.find('\n', start);
        std::string text = cText.substr(start, end == std::string::npos ? end : end - start);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        text = trim(text);
        // Only whole lines that start with a single quote are comments; a quote after a statement
        // stays part of it.
        if (!text.empty() && !text.starts_with('\'')) lines.push_back({number, text, Upper(text)});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return Reader(std::move(lines)).Read();
}

}  // namespace kxtest::testtool
