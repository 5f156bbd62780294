#pragma once
// A test script read into its blocks: the subroutines with their statements, For/Next, If/Else/End If and
// Do While/Loop nested as written. Keywords are matched without regard to case; lines end in CR LF or LF.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kxtest::testtool {

// A fault of the script or of its replay, naming the script line (1-based).
class ReplayError : public std::runtime_error {
  public:
    ReplayError(int nLine, const std::string& cWhat);
    int nLine;
};

struct Statement {
    enum class Kind { Dim, Assign, Call, For, If, DoWhile, MsgBox, Object };
    Kind eKind = Kind::Call;
    int nLine = 0;
    std::string cText;    // the statement without its keyword: what it assigns, calls, tests or acts on
    std::string cTarget;  // Dim: the name; Assign: what is assigned to; For: the variable
    std::string cFrom, cTo, cStep;  // For; Dim: cFrom holds the array's size ("" for a single value)
    std::vector<Statement> aBody;
    std::vector<Statement> aElse;
};

struct Script {
    std::vector<Statement> aGlobals;                      // the Dim lines outside every Sub
    std::map<std::string, std::vector<Statement>> aSubs;  // by upper-case name
};

// The script's blocks; an unknown statement, a duplicate Dim, a closing line without its opening one and a
// block left open are errors naming their line.
Script ReadScript(const std::string& cText);

// The text in upper case (ASCII letters).
std::string Upper(std::string cText);

}  // namespace kxtest::testtool
