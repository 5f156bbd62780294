/*
 * Turns a value into display text by an xBase picture: parsePicture splits the picture into
 * function letters and a template, and transform picks a formatter by the value's type. A number
 * with a template has its digits placed by fillNumber, after which formatNumber applies the
 * separator, alignment and CR/DB functions in that order. Dates follow the century of the SET date
 * format, and types with no formatter go to the argument error handler.
 */
#include "platform/rt/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/rt/dates.h"
#include "platform/rt/error.h"
#include "platform/rt/numbers.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"

namespace kx::rt {

// Function letters run up to the first blank and are upper-cased: "@e 9,999.99" gives "E" and
// "9,999.99", while "@!" gives "!" and an empty template.
Picture parsePicture(std::string_view picture) {
    Picture parsed;
    if (picture.empty() || picture[0] != '@') {
        parsed.mask = picture;
        return parsed;
    }
    std::size_t blank = picture.find(' ');
    parsed.functions =
        upper(picture.substr(1, blank == std::string_view::npos ? std::string_view::npos : blank - 1));
    if (blank != std::string_view::npos) parsed.mask = picture.substr(blank + 1);
    return parsed;
}

bool isPictureSlot(char c) {
    switch (c) {
        case 'A':
        case 'N':
        case 'X':
        case '9':
        case '#':
        case 'L':
        case 'Y':
        case '!':
            return true;
        default:
            return false;
    }
}

namespace {

bool isDigitSlot(char c) {
    return c == '9' || c == '#' || c == '*' || c == '$';
}

void swapSeparators(std::string& text) {
    for (char& c : text) {
        if (c == '.')
            c = ',';
        else if (c == ',')
            c = '.';
    }
}

std::string leftAligned(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return text;
    return text.substr(first) + std::string(first, ' ');
}

// Fills a numeric template: whole digits from the point leftwards, decimals rightwards.
std::string fillNumber(double value, std::string_view mask, bool parenthesised) {
    // Decimals are the digit positions after the point ("999.99" gives 2); the sign is judged on
    // the rounded value, so a value that rounds to zero shows no minus.
    std::size_t point = mask.find('.');
    std::size_t wholeEnd = point == std::string_view::npos ? mask.size() : point;
    int decimals = 0;
    if (point != std::string_view::npos) {
        for (std::size_t i = point + 1; i < mask.size(); ++i)
            decimals += isDigitSlot(mask[i]);
    }
    Value rounded = Value::decimal(std::fabs(roundHalfAway(value, decimals)), decimals);
    std::string digits = str(rounded, 40, decimals);
    digits.erase(0, digits.find_first_not_of(' '));
    std::size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    bool negative = value < 0 && roundHalfAway(value, decimals) != 0;

    std::string out(mask);
    std::ptrdiff_t next = static_cast<std::ptrdiff_t>(whole.size()) - 1;
    std::ptrdiff_t freeSlot = -1;  // rightmost position left of the digits that can take the sign
    // Whole digits fill from the point leftwards, and a comma stays only while digits remain to
    // its left: 1234.5 in "9,999.99" gives "1,234.50", and -12.3 gives "   12.30" with freeSlot 2,
    // then "  -12.30".
    for (std::ptrdiff_t j = static_cast<std::ptrdiff_t>(wholeEnd) - 1; j >= 0; --j) {
        char slot = mask[static_cast<std::size_t>(j)];
        auto at = static_cast<std::size_t>(j);
        if (isDigitSlot(slot)) {
            if (next >= 0) {
                out[at] = whole[static_cast<std::size_t>(next--)];
            } else {
                out[at] = slot == '*' ? '*' : slot == '$' ? '$' : ' ';
                if (freeSlot < 0) freeSlot = j;
            }
        } else if (slot == ',') {
            out[at] = next >= 0 ? ',' : ' ';
            if (next < 0 && freeSlot < 0) freeSlot = j;
        }
    }
    std::size_t k = 0;
    for (std::size_t j = wholeEnd + 1; j < mask.size(); ++j) {
        if (isDigitSlot(mask[j])) out[j] = k < fraction.size() ? fraction[k++] : '0';
    }
    // Digits left over, or a minus with no free position, star every digit position and comma:
    // 12345 in "999" gives "***".
    bool overflow = next >= 0 || (negative && !parenthesised && freeSlot < 0);
    if (overflow) {
        for (std::size_t j = 0; j < mask.size(); ++j) {
            if (isDigitSlot(mask[j]) || mask[j] == ',') out[j] = '*';
        }
        return out;
    }
    if (negative && parenthesised) return "(" + out.substr(1) + ")";
    if (negative) out[static_cast<std::size_t>(freeSlot)] = '-';
    return out;
}

std::string formatNumber(const Value& number, const Picture& picture) {
    double value = number.asDouble();
    // A zero under "@Z" becomes blanks as wide as the template, or as str's plain text when there
    // is no template.
    if (picture.has('Z') && value == 0.0)
        return std::string(picture.mask.empty() ? str(number).size() : picture.mask.size(), ' ');
    std::string out;
    if (picture.mask.empty()) {
        out = str(number);
        if (picture.has('(') && value < 0) {
            std::size_t minus = out.find('-');
            out = "(" + out.substr(0, minus) + out.substr(minus + 1) + ")";
        }
    } else {
        out = fillNumber(value, picture.mask, picture.has('('));
    }
    // Separators swap after filling because the template marks the point with '.': "@E" turns
    // "1,234.50" into "1.234,50".
    if (picture.has('E')) swapSeparators(out);
    if (picture.has('B')) out = leftAligned(out);
    // Zero gets neither " CR" nor " DB".
    if (picture.has('C') && value > 0) out += " CR";
    if (picture.has('X') && value < 0) out += " DB";
    return out;
}

std::string formatText(std::string_view text, const Picture& picture) {
    bool capitals = picture.has('!');
    if (picture.mask.empty()) return capitals ? upper(text) : std::string(text);
    bool insert = picture.has('R');
    std::string out;
    std::size_t next = 0;
    // Each slot takes the next text byte, or a blank past the end. A literal takes the place of a
    // text byte unless "@R" is given: "12345678" in "99-99" gives "12-45", in "@R 99-99" it gives
    // "12-34".
    for (char slot : picture.mask) {
        if (isPictureSlot(slot)) {
            char c = next < text.size() ? text[next] : ' ';
            ++next;
            out += slot == '!' || capitals ? static_cast<char>(upperChar(static_cast<unsigned char>(c))) : c;
        } else {
            out += slot;
            if (!insert) ++next;
        }
    }
    return out;
}

std::string formatDate(const Value& date, const Picture& picture) {
    // With "@E" the day comes first, with four-digit years only when the SET date format has
    // "yyyy"; without it the date follows dtoc's default.
    if (!picture.has('E')) return dtoc(date.dayNumber());
    bool century = sets().dateFormat.find("yyyy") != std::string::npos;
    return dtoc(date.dayNumber(), century ? "dd/mm/yyyy" : "dd/mm/yy");
}

std::string formatLogical(bool value, std::string_view mask) {
    // Only the template's first character counts: "Y" or "y" gives Y/N, anything else T/F.
    bool yesNo = !mask.empty() && (mask[0] == 'Y' || mask[0] == 'y');
    return yesNo ? (value ? "Y" : "N") : (value ? "T" : "F");
}

}  // namespace

std::string transform(const Value& value, std::string_view pictureText) {
    Picture picture = parsePicture(pictureText);
    switch (value.type()) {
        case Type::String:
            return formatText(value.text(), picture);
        case Type::Number:
            return formatNumber(value, picture);
        case Type::Date:
            return formatDate(value, picture);
        case Type::Logical:
            return formatLogical(value.asLogical(), picture.mask);
        case Type::Nil:
            return {};
        default:
            break;
    }
    // Other types raise argument error 1122 with the value and the picture; a text answer from the
    // handler is returned, anything else gives "".
    Value args[] = {value, Value::string(pictureText)};
    Value answer = argumentError(1122, "TRANSFORM", args);
    return answer.isString() ? answer.string() : std::string();
}

}  // namespace kx::rt
