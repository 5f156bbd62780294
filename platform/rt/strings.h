#pragma once
// The xBase text functions on CP1252 bytes. Positions are 1-based as in xBase; out-of-range positions and
// negative counts give xBase's answers (empty texts, 0), never a failure.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx::rt {

// Trailing blanks (spaces only) / leading white space (space, tab, CR, LF) / both.
std::string_view rtrim(std::string_view text);
std::string_view ltrim(std::string_view text);
std::string_view alltrim(std::string_view text);

// Pads with `fill` or cuts to `width` (PadR keeps the left part, PadL the right part, PadC the middle).
std::string padR(std::string_view text, std::int64_t width, char fill = ' ');
std::string padL(std::string_view text, std::int64_t width, char fill = ' ');
std::string padC(std::string_view text, std::int64_t width, char fill = ' ');

// SubStr: `start` below 0 counts from the end, 0 counts as 1; `count` defaults to the rest.
std::string_view substr(std::string_view text, std::int64_t start);
std::string_view substr(std::string_view text, std::int64_t start, std::int64_t count);
std::string_view left(std::string_view text, std::int64_t count);
std::string_view right(std::string_view text, std::int64_t count);

// At / RAt: position of the first / last occurrence, 0 when none or when `needle` is empty.
std::size_t at(std::string_view needle, std::string_view haystack);
std::size_t rat(std::string_view needle, std::string_view haystack);

// StrTran: replaces occurrences `start` (1-based) onwards, at most `count` of them (negative: all).
std::string strtran(std::string_view text, std::string_view search, std::string_view replacement = {},
                    std::int64_t start = 1, std::int64_t count = -1);
// Stuff: deletes `remove` bytes at `start` and inserts `insert` there.
std::string stuff(std::string_view text, std::int64_t start, std::int64_t remove, std::string_view insert);
std::string replicate(std::string_view text, std::int64_t times);

// Word-wrapped lines of a memo text, as MemoLine and MLCount lay them out: hard breaks at line feeds (a
// carriage return before one is dropped, soft returns 0x8D 0x0A are ignored), tabs expanded to `tabSize`,
// long lines broken after the last blank that fits (or cut at `width` when none does, or always when
// `wrap` is false).
std::vector<std::string> memoLines(std::string_view text, std::int64_t width = 79, std::int64_t tabSize = 4,
                                   bool wrap = true);
// Line `line` padded with blanks to `width`; "" beyond the last line.
std::string memoLine(std::string_view text, std::int64_t width = 79, std::int64_t line = 1,
                     std::int64_t tabSize = 4, bool wrap = true);
std::size_t mlCount(std::string_view text, std::int64_t width = 79, std::int64_t tabSize = 4,
                    bool wrap = true);

}  // namespace kx::rt
