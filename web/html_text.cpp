#include "web/html_text.h"

#include "platform/rt/text.h"
#include "web/einforma_form.h"

namespace kx::web {
namespace {

std::string escape(std::string_view text, bool quotes) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += quotes ? "&quot;" : "\"";
                break;
            case '\'':
                out += quotes ? "&#39;" : "'";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string escapeText(std::string_view text) {
    return escape(text, false);
}

std::string escapeAttribute(std::string_view text) {
    return escape(text, true);
}

std::string urlEncode(std::string_view cp1252) {
    std::string out;
    for (char c : formEncode(rt::toUtf8(cp1252))) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string pageBytes(std::string_view cp1252) {
    return rt::toUtf8(cp1252);
}

}  // namespace kx::web
