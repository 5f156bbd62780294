/*
 * Splits a text into paragraphs at line breaks and, with DT_WORDBREAK, fills each paragraph word
 * by word up to the width. Each candidate line is measured with the font as it will be drawn,
 * without trailing blanks and prefixes. LayOutText's add step then removes the "&" prefixes from
 * each finished line, keeps the underline position and measures the line's width.
 */
#include "platform/kit/text_layout.h"

#include "platform/kit/canvas.h"
#include "platform/kit/font.h"

namespace kx::kit {
namespace {

// Removes the "&" prefixes; returns the byte that the last single "&" marked, or -1.
int stripPrefixes(std::string& text) {
    std::string out;
    int mark = -1;
    // A trailing "&" with nothing after it stays as it is. For "&&" the second "&" is kept and no
    // mark is set, so "a&&b" gives "a&b" and -1, while "&a&b" gives "ab" and 1.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') mark = static_cast<int>(out.size());
        }
        out += text[i];
    }
    text = std::move(out);
    return mark;
}

std::vector<std::string> paragraphs(std::string_view text, bool singleLine) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Either break character starts a new paragraph, and "\r\n" counts once, so "a\r\n\nb"
        // gives "a", "" and "b". With single-line layout the breaks are dropped and the text joins
        // into one paragraph.
        if (c == '\r' || c == '\n') {
            if (singleLine) continue;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

}  // namespace

std::vector<TextLine> LayOutText(std::string_view text, const TFont& font, int width, unsigned flags) {
    std::vector<TextLine> lines;
    bool prefixes = !(flags & DT_NOPREFIX);
    auto add = [&](std::string line) {
        TextLine out{std::move(line)};
        if (prefixes) out.prefixAt = stripPrefixes(out.text);
        out.width = font.TextExtent(out.text).cx;
        lines.push_back(std::move(out));
    };
    for (std::string& paragraph : paragraphs(text, flags & DT_SINGLELINE)) {
        if (!(flags & DT_WORDBREAK) || (flags & DT_SINGLELINE)) {
            add(paragraph);
            continue;
        }
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // The next word with the blanks before it.
            std::size_t end = i;
            while (end < paragraph.size() && paragraph[end] == ' ')
                ++end;
            while (end < paragraph.size() && paragraph[end] != ' ')
                ++end;
            std::string candidate = line + paragraph.substr(i, end - i);
            std::string measured = trimRight(candidate);
            if (prefixes) stripPrefixes(measured);
            // A line that is still only blanks takes the next word even if it is too wide. So a
            // word wider than the width gets a line of its own rather than an empty line before
            // it.
            if (!trimRight(line).empty() && font.TextExtent(measured).cx > width) {
                add(trimRight(line));
                line.clear();
                // The blanks before the word that moved down are dropped, so the new line starts
                // with the word itself.
                while (i < paragraph.size() && paragraph[i] == ' ')
                    ++i;
                continue;
            }
            line = candidate;
            i = end;
        }
        // An empty paragraph still yields one empty line, so blank lines in the text keep their
        // place.
        add(trimRight(line));
    }
    return lines;
}

}  // namespace kx::kit
