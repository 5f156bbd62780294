/*
 * Reads Windows resource-script text into a ResourceScript holding dialog templates, file
 * resources and string-table entries. A hand-written lexer (skipSpace and next) keeps one
 * lookahead token in tok_, and recursive-descent methods consume it. parse sends each top-level
 * statement to directive, stringTable, dialog or skipBlock, and dialog calls control for each
 * item, which in turn uses style, rectangle and trailingStyles. Symbols from #define lines and a
 * fixed table of style names both resolve through value(). Syntax errors throw ResourceError
 * naming the origin and the token's line.
 */
#include "platform/kit/resource_script.h"

#include <cctype>
#include <set>

#include "platform/kit/messages.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// Copies the text with each byte upper-cased; keyword, symbol and style lookups compare through
// this, so scripts may write them in any case. The cast to unsigned char keeps bytes above 127
// from reaching toupper as negative values.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Maps style-constant names to bits so STYLE and EXSTYLE expressions can name them without a
// #define. value() looks here only after the script's own defines, so a #define of the same name
// wins. Keys must be upper case because lookups upper-case the word first.
const std::map<std::string, std::uint32_t>& styleNames() {
    static const std::map<std::string, std::uint32_t> names = {
        {"WS_OVERLAPPED", WS_OVERLAPPED},
        {"WS_POPUP", WS_POPUP},
        {"WS_CHILD", WS_CHILD},
        {"WS_MINIMIZE", WS_MINIMIZE},
        {"WS_VISIBLE", WS_VISIBLE},
        {"WS_DISABLED", WS_DISABLED},
        {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
        {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
        {"WS_MAXIMIZE", WS_MAXIMIZE},
        {"WS_CAPTION", WS_CAPTION},
        {"WS_BORDER", WS_BORDER},
        {"WS_DLGFRAME", WS_DLGFRAME},
        {"WS_VSCROLL", WS_VSCROLL},
        {"WS_HSCROLL", WS_HSCROLL},
        {"WS_SYSMENU", WS_SYSMENU},
        {"WS_THICKFRAME", WS_THICKFRAME},
        {"WS_GROUP", WS_GROUP},
        {"WS_TABSTOP", WS_TABSTOP},
        {"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
        {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
        {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
        {"WS_EX_TOPMOST", WS_EX_TOPMOST},
        {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
        {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},
        {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
        {"WS_EX_CONTEXTHELP", WS_EX_CONTEXTHELP},
        {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
        {"DS_SETFONT", DS_SETFONT},
        {"DS_MODALFRAME", DS_MODALFRAME},
        {"DS_CENTER", DS_CENTER},
        {"DS_CONTEXTHELP", DS_CONTEXTHELP},
        {"DS_3DLOOK", 0x4},
        {"DS_FIXEDSYS", 0x8},
        {"DS_SHELLFONT", 0x48},
        {"DS_CONTROL", 0x400},
        {"DS_ABSALIGN", 0x1},
        {"DS_SYSMODAL", 0x2},
        {"DS_NOIDLEMSG", 0x100},
        {"DS_SETFOREGROUND", 0x200},
        {"SS_LEFT", SS_LEFT},
        {"SS_CENTER", SS_CENTER},
        {"SS_RIGHT", SS_RIGHT},
        {"SS_ICON", SS_ICON},
        {"SS_BLACKRECT", SS_BLACKRECT},
        {"SS_GRAYRECT", SS_GRAYRECT},
        {"SS_WHITERECT", SS_WHITERECT},
        {"SS_BLACKFRAME", SS_BLACKFRAME},
        {"SS_GRAYFRAME", SS_GRAYFRAME},
        {"SS_WHITEFRAME", SS_WHITEFRAME},
        {"SS_SIMPLE", SS_SIMPLE},
        {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP},
        {"SS_OWNERDRAW", SS_OWNERDRAW},
        {"SS_BITMAP", SS_BITMAP},
        {"SS_ETCHEDHORZ", SS_ETCHEDHORZ},
        {"SS_ETCHEDVERT", SS_ETCHEDVERT},
        {"SS_ETCHEDFRAME", SS_ETCHEDFRAME},
        {"SS_NOPREFIX", SS_NOPREFIX},
        {"SS_NOTIFY", SS_NOTIFY},
        {"SS_CENTERIMAGE", SS_CENTERIMAGE},
        {"SS_SUNKEN", SS_SUNKEN},
        {"BS_PUSHBUTTON", BS_PUSHBUTTON},
        {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
        {"BS_CHECKBOX", BS_CHECKBOX},
        {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
        {"BS_RADIOBUTTON", BS_RADIOBUTTON},
        {"BS_3STATE", BS_3STATE},
        {"BS_AUTO3STATE", BS_AUTO3STATE},
        {"BS_GROUPBOX", BS_GROUPBOX},
        {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
        {"BS_OWNERDRAW", BS_OWNERDRAW},
        {"BS_LEFTTEXT", BS_LEFTTEXT},
        {"ES_LEFT", ES_LEFT},
        {"ES_CENTER", ES_CENTER},
        {"ES_RIGHT", ES_RIGHT},
        {"ES_MULTILINE", ES_MULTILINE},
        {"ES_UPPERCASE", ES_UPPERCASE},
        {"ES_LOWERCASE", ES_LOWERCASE},
        {"ES_PASSWORD", ES_PASSWORD},
        {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
        {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
        {"ES_READONLY", ES_READONLY},
        {"ES_WANTRETURN", ES_WANTRETURN},
        {"ES_NUMBER", ES_NUMBER},
        {"SBS_HORZ", SBS_HORZ},
        {"SBS_VERT", SBS_VERT},
        {"CBS_SIMPLE", 0x1},
        {"CBS_DROPDOWN", 0x2},
        {"CBS_DROPDOWNLIST", 0x3},
        {"CBS_SORT", 0x100},
        {"CBS_AUTOHSCROLL", 0x40},
        {"LBS_NOTIFY", 0x1},
        {"LBS_SORT", 0x2},
        {"LBS_NOINTEGRALHEIGHT", 0x100},
        {"LBS_STANDARD", 0xA00003},
    };
    return names;
}

// One lexed token; the parser holds exactly one of these as lookahead.
struct Token {
    enum Kind { End, Word, Number, String, Punct } kind = End;
    std::string text;  // words upper case as written; strings decoded
    // Set only for Number tokens, after any L or U suffix has been dropped.
    long long number = 0;
    // Line on which the token starts; fail() reports this line.
    int line = 0;
};

// Recursive-descent reader over a one-token lookahead: the constructor primes tok_, and every
// method expects its first token already in tok_ and returns with tok_ on the first token it did
// not consume.
class Parser {
  public:
    // text_ is only a view, so the script text must outlive the parser.
    Parser(std::string_view text, const std::string& origin) : text_(text), origin_(origin) { next(); }

    ResourceScript parse() {
        ResourceScript script;
        // Each pass consumes one top-level statement: a preprocessor line, a string table, a
        // LANGUAGE pair or a named resource.
        while (tok_.kind != Token::End) {
            if (tok_.kind == Token::Punct && tok_.text == "#") {
                directive();
                continue;
            }
            if (isWord("STRINGTABLE")) {
                next();
                skipOptions();
                stringTable(script);
                continue;
            }
            if (isWord("LANGUAGE")) {
                // A top-level LANGUAGE takes two values, which are read and discarded.
                next();
                value();
                expect(",");
                value();
                continue;
            }
            // Anything else must be 'name TYPE ...'; a name that is a #define'd symbol becomes a
            // number.
            ResourceName name = resourceName();
            if (tok_.kind != Token::Word) fail("resource type expected");
            std::string type = upper(tok_.text);
            next();
            if (type == "DIALOG" || type == "DIALOGEX") {
                script.aDialogs.push_back(dialog(name, type == "DIALOGEX"));
            } else if (type == "BITMAP" || type == "ICON" || type == "CURSOR" || type == "HTML" ||
                       type == "RCDATA") {
                // A file resource: optional load flags, then the file name, which must be a quoted
                // string and is stored as written.
                skipOptions();
                if (tok_.kind != Token::String) fail("file name expected");
                script.aFiles.push_back({name, type, tok_.text});
                next();
            } else {
                // Any other type (menus, accelerators, version blocks and so on) is skipped
                // through its first BEGIN/END block and produces nothing.
                skipBlock();
            }
        }
        return script;
    }

  private:
    std::string_view text_;
    std::string origin_;
    // Byte offset of the next unread character in text_.
    std::size_t at_ = 0;
    // Line of at_, advanced as newlines are passed.
    int line_ = 1;
    Token tok_;
    // Values from '#define NAME number' lines seen so far, keyed in upper case; a symbol is usable
    // only after its #define appears.
    std::map<std::string, long long> defines_;

    // Syntax errors raised here carry the origin and the current token's line, e.g. 'app.rc:12:
    // ',' expected'.
    [[noreturn]] void fail(const std::string& what) const {
        throw ResourceError(origin_ + ":" + std::to_string(tok_.line) + ": " + what);
    }
    // w must be given in upper case; only the token is upper-cased before comparing.
    bool isWord(std::string_view w) const { return tok_.kind == Token::Word && upper(tok_.text) == w; }
    bool isPunct(std::string_view p) const { return tok_.kind == Token::Punct && tok_.text == p; }
    void expect(std::string_view p) {
        if (!isPunct(p)) fail("'" + std::string(p) + "' expected");
        next();
    }
    bool accept(std::string_view p) {
        if (!isPunct(p)) return false;
        next();
        return true;
    }
    // Blocks may be written with BEGIN/END keywords or with braces, and the two forms may be
    // mixed.
    bool isBegin() const { return isWord("BEGIN") || isPunct("{"); }
    bool isEndOfBlock() const { return isWord("END") || isPunct("}"); }

    // Skips whitespace and both comment forms, counting newlines into line_ so tokens report the
    // right line.
    void skipSpace() {
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++at_;
            } else if (text_.substr(at_, 2) == "//") {
                // A line comment stops before its newline, leaving the next pass to count it.
                while (at_ < text_.size() && text_[at_] != '\n')
                    ++at_;
            } else if (text_.substr(at_, 2) == "/*") {
                // An unterminated block comment runs to the end of the text; newlines inside it
                // are still counted.
                std::size_t end = text_.find("*/", at_ + 2);
                for (std::size_t i = at_; i < std::min(end, text_.size()); ++i)
                    line_ += text_[i] == '\n';
                at_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                break;
            }
        }
    }

    // Reads one token into tok_; at end of text tok_ stays kind End, which the parsing loops test
    // to stop.
    void next() {
        skipSpace();
        tok_ = Token{};
        tok_.line = line_;
        if (at_ >= text_.size()) return;
        char c = text_[at_];
        // Quoted text: a doubled quote stands for one quote, a backslash turns n, r and t into
        // control characters and passes any other character through, and a newline or end of text
        // before the closing quote is an error.
        if (c == '"') {
            std::string raw;
            ++at_;
            while (true) {
                if (at_ >= text_.size() || text_[at_] == '\n') fail("unterminated text");
                char d = text_[at_++];
                if (d == '"') {
                    if (at_ < text_.size() && text_[at_] == '"') {
                        raw += '"';
                        ++at_;
                        continue;
                    }
                    break;
                }
                if (d == '\\' && at_ < text_.size()) {
                    char e = text_[at_++];
                    raw += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                    continue;
                }
                raw += d;
            }
            tok_.kind = Token::String;
            // The collected UTF-8 is converted here, so String token text is CP1252.
            tok_.text = rt::toCp1252(raw);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t start = at_;
            // A number swallows every following letter and digit, so hex digits and suffixes stay
            // in one token.
            while (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_])))
                ++at_;
            std::string digits(text_.substr(start, at_ - start));
            // Suffixes L and U are dropped, so '10L' reads as 10.
            while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' ||
                                       digits.back() == 'u'))
                digits.pop_back();
            tok_.kind = Token::Number;
            try {
                // Base 0 lets stoll read '0x1F' as hex and a leading 0 as octal; text it cannot
                // read ends in fail().
                tok_.number = std::stoll(digits, nullptr, 0);
            } catch (const std::exception&) {
                fail("bad number " + digits);
            }
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t start = at_;
            // Words may contain dots, so a dotted name stays a single word.
            while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                          text_[at_] == '_' || text_[at_] == '.'))
                ++at_;
            tok_.kind = Token::Word;
            tok_.text = std::string(text_.substr(start, at_ - start));
        } else {
            // Any other character is a one-character punctuation token, including '-', '|', ',',
            // '#' and braces.
            tok_.kind = Token::Punct;
            tok_.text = std::string(1, c);
            ++at_;
        }
    }

    // Handles a line starting with '#'. Only '#define NAME number' with the number on the same
    // line is recorded; a #define without one records nothing and leaves the following token for
    // the caller. Any other directive has the rest of its line skipped, so conditionals are not
    // evaluated and the lines between them are parsed like any others.
    void directive() {
        next();  // '#'
        std::string word = upper(tok_.text);
        // The directive's line bounds which tokens belong to it.
        int line = tok_.line;
        if (word == "DEFINE") {
            next();
            std::string name = tok_.text;
            next();
            if (tok_.line == line && tok_.kind == Token::Number) {
                defines_[upper(name)] = tok_.number;
                next();
            }
            return;
        }
        // #include and the like: the rest of the line is not ours.
        while (tok_.kind != Token::End && tok_.line == line)
            next();
    }

    // Reads an optional '-' and then a number, a #define'd symbol or a style name, checked in that
    // order; e.g. '-ID_X' after '#define ID_X 5' gives -5.
    long long value() {
        bool negative = accept("-");
        long long v;
        if (tok_.kind == Token::Number) {
            v = tok_.number;
        } else if (tok_.kind == Token::Word && defines_.count(upper(tok_.text))) {
            v = defines_[upper(tok_.text)];
        } else if (tok_.kind == Token::Word && styleNames().count(upper(tok_.text))) {
            v = styleNames().at(upper(tok_.text));
        } else {
            fail("number expected");
        }
        next();
        return negative ? -v : v;
    }

    // Truncates to int; used for ids, coordinates and sizes.
    int intValue() { return static_cast<int>(value()); }

    // style := term { '|' term }, term := [NOT] value | '(' style ')'. Returns the bits to set and to clear.
    std::pair<std::uint32_t, std::uint32_t> style() {
        // Worked example: 'WS_CHILD | NOT WS_VISIBLE | WS_TABSTOP' gives set = WS_CHILD|WS_TABSTOP
        // and cleared = WS_VISIBLE; each caller decides how the two combine with its defaults.
        std::uint32_t set = 0, cleared = 0;
        do {
            bool negate = false;
            if (isWord("NOT")) {
                negate = true;
                next();
            }
            std::uint32_t bits;
            if (accept("(")) {
                // Only the set bits of a parenthesised group are used, so a NOT inside the
                // parentheses has no effect, while NOT before the group clears all of its set
                // bits.
                bits = style().first;
                expect(")");
            } else {
                bits = static_cast<std::uint32_t>(value());
            }
            (negate ? cleared : set) |= bits;
        } while (accept("|"));
        return {set, cleared};
    }

    // A bare number or #define'd symbol names a numbered resource; any other word or quoted string
    // becomes a text name, which ResourceName upper-cases or, if it is all digits, turns into a
    // number.
    ResourceName resourceName() {
        ResourceName name;
        if (tok_.kind == Token::Number) {
            name = ResourceName(static_cast<int>(tok_.number));
        } else if (tok_.kind == Token::Word && defines_.count(upper(tok_.text))) {
            name = ResourceName(static_cast<int>(defines_[upper(tok_.text)]));
        } else if (tok_.kind == Token::Word || tok_.kind == Token::String) {
            name = ResourceName(std::string_view(tok_.text));
        } else {
            fail("resource name expected");
        }
        next();
        return name;
    }

    // Skips the memory flags that may precede a resource's body.
    void skipOptions() {
        static const std::set<std::string> options = {"DISCARDABLE", "MOVEABLE", "PURE", "IMPURE",
                                                      "LOADONCALL",  "PRELOAD",  "FIXED"};
        while (tok_.kind == Token::Word && options.count(upper(tok_.text)))
            next();
    }

    // Advances to the first BEGIN or '{', then counts nesting until it is matched; e.g. BEGIN
    // BEGIN END END takes depth 1, 2, 1, 0 and returns with tok_ on the token after the last END.
    void skipBlock() {
        while (tok_.kind != Token::End && !isBegin())
            next();
        int depth = 0;
        do {
            if (isBegin()) ++depth;
            if (isEndOfBlock()) --depth;
            next();
        } while (depth > 0 && tok_.kind != Token::End);
    }

    // Tokens before BEGIN, such as LANGUAGE or CHARACTERISTICS lines, are skipped. Entries are
    // 'id, "text"' with the comma optional; a repeated id, even in a later STRINGTABLE, keeps the
    // last text read.
    void stringTable(ResourceScript& script) {
        while (!isBegin()) {
            if (tok_.kind == Token::End) fail("BEGIN expected");
            next();
        }
        next();
        while (!isEndOfBlock()) {
            int id = intValue();
            accept(",");
            if (tok_.kind != Token::String) fail("text expected");
            script.aStrings[id] = tok_.text;
            next();
        }
        next();
    }

    // Reads 'x, y, cx, cy' (DIALOGEX may add ', helpId'), then option statements until BEGIN, then
    // one control statement after another until END.
    DialogTemplate dialog(ResourceName name, bool ex) {
        DialogTemplate d;
        d.name = std::move(name);
        d.lEx = ex;
        skipOptions();
        d.x = intValue();
        expect(",");
        d.y = intValue();
        expect(",");
        d.cx = intValue();
        expect(",");
        d.cy = intValue();
        if (ex && accept(",")) d.nHelpId = intValue();
        // Default style when no STYLE statement appears. STYLE replaces it outright and statements
        // apply in order, so a CAPTION before STYLE loses the WS_CAPTION bits it added unless
        // STYLE names them.
        d.nStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
        while (!isBegin()) {
            if (tok_.kind != Token::Word) fail("dialog statement expected");
            std::string word = upper(tok_.text);
            next();
            if (word == "STYLE") {
                auto [set, cleared] = style();
                d.nStyle = set & ~cleared;
            } else if (word == "EXSTYLE") {
                // Only set bits count; NOT terms in EXSTYLE are dropped.
                d.nExStyle = style().first;
            } else if (word == "CAPTION") {
                d.cCaption = tok_.text;
                next();
                // Adds every bit of WS_CAPTION when any of them is missing.
                if ((d.nStyle & WS_CAPTION) != WS_CAPTION) d.nStyle |= WS_CAPTION;
            } else if (word == "FONT") {
                // FONT pointSize, face [, weight [, italic [, charset]]]; the character set is
                // read and discarded, and DS_SETFONT is set to mark that the template has a font.
                d.nPointSize = intValue();
                expect(",");
                d.cFaceName = tok_.text;
                next();
                if (accept(",")) d.nWeight = intValue();
                if (accept(",")) d.lItalic = intValue() != 0;
                if (accept(",")) value();
                d.nStyle |= DS_SETFONT;
            } else if (word == "LANGUAGE") {
                value();
                expect(",");
                value();
            } else if (word == "CLASS" || word == "MENU" || word == "CHARACTERISTICS" || word == "VERSION") {
                next();
            } else {
                fail("unknown dialog statement " + word);
            }
        }
        next();
        // The END check comes first, so an empty control list is allowed; end of text inside the
        // list is an error.
        while (!isEndOfBlock()) {
            if (tok_.kind == Token::End) fail("END expected");
            d.aItems.push_back(control());
        }
        next();
        return d;
    }

    // Accepts quoted text, a bare word as written, or a number, which becomes its decimal text;
    // e.g. 'ICON 101, ...' gives cText "101".
    std::string textOperand() {
        std::string text;
        if (tok_.kind == Token::String || tok_.kind == Token::Word)
            text = tok_.text;
        else if (tok_.kind == Token::Number)
            text = std::to_string(tok_.number);
        else
            fail("text expected");
        next();
        return text;
    }

    // Reads 'x, y, cx, cy' into item. With sizeOptional (ICON), 'x, y' alone leaves cx and cy at
    // 0.
    void rectangle(DialogItem& item, bool sizeOptional) {
        item.x = intValue();
        expect(",");
        item.y = intValue();
        if (sizeOptional && !isPunct(",")) return;
        if (sizeOptional) {
            next();
            item.cx = intValue();
            expect(",");
            item.cy = intValue();
            return;
        }
        expect(",");
        item.cx = intValue();
        expect(",");
        item.cy = intValue();
    }

    // Optional ', style [, exStyle [, helpId]]' after the rectangle. The style merges with the
    // control's defaults, so 'NOT WS_TABSTOP' removes a default bit; the extended style replaces
    // nExStyle and the help id is discarded.
    void trailingStyles(DialogItem& item) {
        if (accept(",")) {
            auto [set, cleared] = style();
            item.nStyle = (item.nStyle | set) & ~cleared;
            if (accept(",")) item.nExStyle = style().first;
            if (accept(",")) value();  // help id of DIALOGEX controls
        }
    }

    DialogItem control() {
        // Per keyword: the class name, style bits added to WS_CHILD | WS_VISIBLE, and whether a
        // text operand comes before the id.
        struct Kind {
            const char* cls;
            std::uint32_t style;
            bool hasText;
        };
        static const std::map<std::string, Kind> kinds = {
            {"LTEXT", {"STATIC", SS_LEFT | WS_GROUP, true}},
            {"RTEXT", {"STATIC", SS_RIGHT | WS_GROUP, true}},
            {"CTEXT", {"STATIC", SS_CENTER | WS_GROUP, true}},
            {"PUSHBUTTON", {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, true}},
            {"DEFPUSHBUTTON", {"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, true}},
            {"GROUPBOX", {"BUTTON", BS_GROUPBOX, true}},
            {"CHECKBOX", {"BUTTON", BS_CHECKBOX | WS_TABSTOP, true}},
            {"AUTOCHECKBOX", {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, true}},
            {"RADIOBUTTON", {"BUTTON", BS_RADIOBUTTON, true}},
            {"AUTORADIOBUTTON", {"BUTTON", BS_AUTORADIOBUTTON, true}},
            {"EDITTEXT", {"EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, false}},
            {"COMBOBOX", {"COMBOBOX", 0x1 | WS_TABSTOP, false}},
            {"LISTBOX", {"LISTBOX", 0x1 | WS_BORDER, false}},
            {"SCROLLBAR", {"SCROLLBAR", SBS_HORZ, false}},
        };
        if (tok_.kind != Token::Word) fail("control statement expected");
        std::string word = upper(tok_.text);
        next();
        DialogItem item;
        // Each control starts as a visible child; kind defaults and the script's style are applied
        // on top.
        item.nStyle = WS_CHILD | WS_VISIBLE;
        if (word == "CONTROL") {
            // CONTROL text, id, class, style, x, y, cx, cy [, exStyle [, helpId]]: the style is
            // required, and the class is upper-cased to match DialogItem's convention.
            item.cText = textOperand();
            expect(",");
            item.nId = intValue();
            expect(",");
            item.cClass = upper(textOperand());
            expect(",");
            auto [set, cleared] = style();
            item.nStyle = (item.nStyle | set) & ~cleared;
            expect(",");
            rectangle(item, false);
            if (accept(",")) item.nExStyle = style().first;
            if (accept(",")) value();
            return item;
        }
        if (word == "ICON") {
            // ICON resourceName, id, x, y [, cx, cy] [, style ...]: builds a STATIC with SS_ICON
            // whose text is the icon's resource name.
            item.cClass = "STATIC";
            item.nStyle |= SS_ICON;
            item.cText = textOperand();
            expect(",");
            item.nId = intValue();
            expect(",");
            rectangle(item, true);
            trailingStyles(item);
            return item;
        }
        // Worked example: 'PUSHBUTTON "OK", 1, 10, 20, 50, 14' gives class BUTTON, text OK, id 1,
        // rectangle 10, 20, 50, 14 and style WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON|WS_TABSTOP.
        auto kind = kinds.find(word);
        if (kind == kinds.end()) fail("unknown control statement " + word);
        item.cClass = kind->second.cls;
        item.nStyle |= kind->second.style;
        if (kind->second.hasText) {
            item.cText = textOperand();
            expect(",");
        }
        item.nId = intValue();
        expect(",");
        rectangle(item, false);
        trailingStyles(item);
        return item;
    }
};

}  // namespace

ResourceName::ResourceName(const char* name) : ResourceName(std::string_view(name)) {}

ResourceName::ResourceName(std::string_view name) {
    // "#20013" and "20013" name the numbered resource, as Windows reads them.
    std::string_view digits = name.substr(!name.empty() && name[0] == '#' ? 1 : 0);
    // Names of one to nine digits, with or without '#', become numbers; the nine-digit cap keeps
    // stoi inside int range. Anything else, a lone '#' included, is kept upper-cased with its '#'.
    bool numeric = !digits.empty() && digits.size() < 10;
    for (char c : digits)
        numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
    if (numeric)
        nNumber = std::stoi(std::string(digits));
    else
        cName = upper(name);
}

std::string ResourceName::Describe() const {
    // Numbered names print bare and text names quoted, e.g. 20013 or "ABOUT".
    return cName.empty() ? std::to_string(nNumber) : "\"" + cName + "\"";
}

const DialogItem* DialogTemplate::Item(int nId) const {
    // Linear search; with duplicate ids the first item in template order wins, and nullptr means
    // no match.
    for (const DialogItem& item : aItems)
        if (item.nId == nId) return &item;
    return nullptr;
}

ResourceScript ParseResourceScript(std::string_view text, const std::string& cOrigin) {
    // The parser lives only for this call and the result holds copied strings, so text need only
    // stay valid until the call returns.
    return Parser(text, cOrigin).parse();
}

}  // namespace kx::kit
