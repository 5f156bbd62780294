/*
 * Prepares program text for HTML pages and URLs. It escapes text for element content or quoted
 * attributes, percent-encodes UTF-8, builds file URLs name by name, and converts page bytes from
 * CP1252 to UTF-8.
 */
#include "web/html_text.h"

#include "platform/rt/text.h"
#include "web/einforma_form.h"

namespace kx::web {
namespace {

// Example: with quotes false, a<"b" becomes a&lt;"b"; with quotes true, it becomes
// a&lt;&quot;b&quot;.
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

// UTF-8 bytes percent-encoded but for letters, digits and "-._~" (a blank too: "%20").
std::string percentEncoded(std::string_view utf8) {
    std::string out;
    for (char c : formEncode(utf8)) {
        // formEncode writes "+" only for a blank, since a literal plus is already "%2B", so every
        // "+" here can safely become "%20".
        if (c == '+') {
            out += "%20";
        } else {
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
    return percentEncoded(rt::toUtf8(cp1252));
}

std::string fileUrl(const std::filesystem::path& file) {
    std::string url = "file://";
    // relative_path drops the drive and root, so each remaining name gets one "/" and its own
    // encoding.
    for (const std::filesystem::path& name : file.relative_path())
        url += "/" + percentEncoded(name.native());
    return url;
}

std::string pageBytes(std::string_view cp1252) {
    return rt::toUtf8(cp1252);
}

}  // namespace kx::web
