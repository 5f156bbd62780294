/*
 * Implements the xBase text functions over bytes, with 1-based positions and negative widths or
 * counts clamped to zero. The memo functions share one path: memoLines drops soft returns, splits
 * the text at line feeds, expands each line's tabs and passes it to wrapLine, and memoLine and
 * mlCount pick from or count the resulting list.
 */
#include "platform/rt/strings.h"

#include <algorithm>

namespace kx::rt {
namespace {

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t clampSize(std::int64_t n) {
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

// Columns count from the line's start, so a tab pads to the next multiple of tabSize: "ab\tc" with
// 4 gives "ab  c". A tab size of 0 keeps the tab byte.
std::string expandTabs(std::string_view line, std::size_t tabSize) {
    std::string out;
    for (char c : line) {
        if (c == '\t' && tabSize > 0)
            out.append(tabSize - out.size() % tabSize, ' ');
        else
            out += c;
    }
    return out;
}

// Breaks one hard line into display lines.
void wrapLine(std::string line, std::size_t width, bool wrap, std::vector<std::string>& out) {
    if (!wrap) {
        if (line.size() > width) line.resize(width);
        out.push_back(std::move(line));
        return;
    }
    std::string_view rest = line;
    while (rest.size() > width) {
        // Looking one past the width lets a blank right after a full line be the break, and that
        // blank is dropped. Width 10 turns "hello world again" into "hello", "world", "again". A
        // blank only at position 0 gives a hard cut instead of an empty line.
        std::size_t blank = rest.substr(0, width + 1).rfind(' ');
        if (blank != std::string_view::npos && blank > 0) {
            out.emplace_back(rest.substr(0, blank));
            rest.remove_prefix(blank + 1);
        } else {
            out.emplace_back(rest.substr(0, width));
            rest.remove_prefix(width);
        }
    }
    // The remainder is added even when empty, so an empty hard line yields one empty display line.
    out.emplace_back(rest);
}

}  // namespace

std::string_view rtrim(std::string_view text) {
    std::size_t end = text.size();
    // Only spaces go here, while ltrim also removes tabs, CR and LF.
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

std::string_view ltrim(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isWhite(text[start]))
        ++start;
    return text.substr(start);
}

std::string_view alltrim(std::string_view text) {
    return ltrim(rtrim(text));
}

std::string padR(std::string_view text, std::int64_t width, char fill) {
    std::size_t n = clampSize(width);
    if (text.size() >= n) return std::string(text.substr(0, n));
    return std::string(text) + std::string(n - text.size(), fill);
}

std::string padL(std::string_view text, std::int64_t width, char fill) {
    std::size_t n = clampSize(width);
    if (text.size() >= n) return std::string(text.substr(0, n));
    return std::string(n - text.size(), fill) + std::string(text);
}

std::string padC(std::string_view text, std::int64_t width, char fill) {
    std::size_t n = clampSize(width);
    if (text.size() >= n) return std::string(text.substr(0, n));
    // Odd padding goes to the right: "ab" centred in 5 gives " ab  ".
    std::size_t before = (n - text.size()) / 2;
    return std::string(before, fill) + std::string(text) + std::string(n - text.size() - before, fill);
}

std::string_view substr(std::string_view text, std::int64_t start) {
    return substr(text, start, static_cast<std::int64_t>(text.size()));
}

std::string_view substr(std::string_view text, std::int64_t start, std::int64_t count) {
    auto size = static_cast<std::int64_t>(text.size());
    // "hello" from -2 starts at 4 and gives "lo"; a start before the first byte becomes 1, and
    // string_view::substr clamps the count.
    if (start < 0) start = std::max<std::int64_t>(size + start + 1, 1);
    if (start == 0) start = 1;
    if (start > size || count <= 0) return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

std::string_view left(std::string_view text, std::int64_t count) {
    return text.substr(0, clampSize(count));
}

std::string_view right(std::string_view text, std::int64_t count) {
    std::size_t n = std::min(clampSize(count), text.size());
    return text.substr(text.size() - n);
}

std::size_t at(std::string_view needle, std::string_view haystack) {
    if (needle.empty()) return 0;
    std::size_t found = haystack.find(needle);
    return found == std::string_view::npos ? 0 : found + 1;
}

std::size_t rat(std::string_view needle, std::string_view haystack) {
    if (needle.empty()) return 0;
    std::size_t found = haystack.rfind(needle);
    return found == std::string_view::npos ? 0 : found + 1;
}

std::string strtran(std::string_view text, std::string_view search, std::string_view replacement,
                    std::int64_t start, std::int64_t count) {
    if (search.empty() || count == 0) return std::string(text);
    std::string out;
    std::int64_t seen = 0, replaced = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Matches are found left to right without overlap, and `seen` numbers each one: "a-b-c-d"
        // with "-" to "+", start 2, count 1 gives "a-b+c-d".
        std::size_t found = text.find(search, pos);
        if (found == std::string_view::npos) break;
        ++seen;
        out.append(text.substr(pos, found - pos));
        if (seen >= start && (count < 0 || replaced < count)) {
            out.append(replacement);
            ++replaced;
        } else {
            out.append(search);
        }
        pos = found + search.size();
    }
    out.append(text.substr(std::min(pos, text.size())));
    return out;
}

std::string stuff(std::string_view text, std::int64_t start, std::int64_t remove, std::string_view insert) {
    // A negative start clamps to 0 and the subtraction wraps, so min puts the insertion at the
    // end, as for any start past it. "abcdef", 2, 3, "XY" gives "aXYef".
    std::size_t at = std::min(clampSize(start == 0 ? 1 : start) - 1, text.size());
    std::size_t cut = std::min(clampSize(remove), text.size() - at);
    std::string out(text.substr(0, at));
    out.append(insert);
    out.append(text.substr(at + cut));
    return out;
}

std::string replicate(std::string_view text, std::int64_t times) {
    std::string out;
    for (std::int64_t i = 0; i < times; ++i)
        out.append(text);
    return out;
}

std::vector<std::string> memoLines(std::string_view text, std::int64_t width, std::int64_t tabSize,
                                   bool wrap) {
    std::vector<std::string> lines;
    std::size_t columns = clampSize(width);
    if (columns == 0) return lines;
    std::string cleaned;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A 0x8D followed by a line feed is dropped together with it, joining the two lines; a
        // 0x8D alone stays.
        if (static_cast<unsigned char>(text[i]) == 0x8D && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        else
            cleaned += text[i];
    }
    std::string_view rest = cleaned;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A carriage return is dropped only before a line feed, so one ending the text stays.
        if (!line.empty() && line.back() == '\r' && end != std::string_view::npos) line.remove_suffix(1);
        wrapLine(expandTabs(line, clampSize(tabSize)), columns, wrap, lines);
        // The loop stops once nothing is left, so a final line feed adds no empty line, while
        // "a\n\nb" gives "a", "", "b".
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return lines;
}

std::string memoLine(std::string_view text, std::int64_t width, std::int64_t line, std::int64_t tabSize,
                     bool wrap) {
    std::vector<std::string> lines = memoLines(text, width, tabSize, wrap);
    // Lines number from 1, so 0 and negatives give "" too.
    if (line < 1 || static_cast<std::size_t>(line) > lines.size()) return {};
    return padR(lines[static_cast<std::size_t>(line - 1)], width);
}

std::size_t mlCount(std::string_view text, std::int64_t width, std::int64_t tabSize, bool wrap) {
    return memoLines(text, width, tabSize, wrap).size();
}

}  // namespace kx::rt
