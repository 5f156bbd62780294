/*
 * Builds the HTML pages a help window shows for a compiled help file. The contents and index pages
 * list the entries of the file's first .hhc or .hhk sitemap. The search page holds a GET form. The
 * results page lists the .htm/.html entries whose tag-stripped text holds every query word. Every
 * page goes through page(), which adds the same three navigation links, and every link is the
 * caller's prefix followed by a page name or an entry's path.
 */
#include "shell/help_pages.h"

#include <utility>
#include <vector>

#include "platform/rt/text.h"
#include "shell/panel_records.h"
#include "web/html_text.h"

namespace kx::shell {
namespace {

// Declares windows-1252 because the accented link text is converted to that encoding; cBody is
// inserted as it comes, so callers escape what they put in it.
std::string page(std::string_view cTitle, std::string_view cBody, std::string_view cPrefix) {
    std::string p(cPrefix);
    return "<html><head><meta charset=\"windows-1252\"><title>" + web::escapeAttribute(cTitle) +
           "</title></head><body><p><a href=\"" + p + std::string(kContentsPage) +
           "\">Contenido</a> | <a href=\"" + p + std::string(kIndexPage) + "\">" + rt::toCp1252("Índice") +
           "</a> | <a href=\"" + p + std::string(kSearchPage) + "\">Buscar</a></p><h1>" +
           web::escapeAttribute(cTitle) + "</h1>" + std::string(cBody) + "</body></html>";
}

// The value of a parameter inside one sitemap object.
std::string paramValue(std::string_view object, std::string_view name) {
    // Searches a lowered copy so names match in any case, then cuts the value from the original so
    // it keeps its case: for <param name="Local" value="html/a.htm"> and "Local" the result is
    // "html/a.htm".
    const std::string lowered = rt::lower(object);
    const std::string wanted = "name=\"" + rt::lower(name) + "\"";
    std::size_t at = lowered.find(wanted);
    if (at == std::string::npos) return {};
    std::size_t value = lowered.find("value=\"", at);
    std::size_t end = lowered.find('>', at);
    // The value must start before the first '>' after the name, so a later param's value is not
    // taken; a missing name or value gives an empty string.
    if (value == std::string::npos || value > end) return {};
    value += 7;
    std::size_t close = object.find('"', value);
    return close == std::string::npos ? std::string() : std::string(object.substr(value, close - value));
}

// {name, page} of every sitemap entry of the first file with the extension.
std::vector<std::pair<std::string, std::string>> sitemap(const ChmFile& oFile, std::string_view cExtension) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& name : oFile.Names()) {
        if (!rt::lower(name).ends_with(cExtension)) continue;
        std::string text = oFile.Read(name).value_or("");
        const std::string lowered = rt::lower(text);
        // Each object runs to its </object>, or to the end of the text when none follows; an
        // object without a Name is skipped, one without Local gives an empty page.
        for (std::size_t at = lowered.find("<object"); at != std::string::npos;
             at = lowered.find("<object", at + 1)) {
            std::size_t end = lowered.find("</object>", at);
            std::string_view object = std::string_view(text).substr(
                at, end == std::string::npos ? std::string_view::npos : end - at);
            std::string title = paramValue(object, "Name");
            if (!title.empty()) entries.emplace_back(title, paramValue(object, "Local"));
        }
        // Only the first file with the extension is read, even when it yields no entries.
        break;
    }
    return entries;
}

std::string listOf(const std::vector<std::pair<std::string, std::string>>& entries,
                   std::string_view cPrefix) {
    std::string body = "<ul>";
    // Entries with no page become plain items; an empty list gives "<ul></ul>".
    for (const auto& [title, local] : entries)
        body += local.empty() ? "<li>" + web::escapeAttribute(title) + "</li>"
                              : "<li><a href=\"" + std::string(cPrefix) + web::escapeAttribute(local) +
                                    "\">" + web::escapeAttribute(title) + "</a></li>";
    return body + "</ul>";
}

// The text of a page: its tags dropped.
std::string plainText(std::string_view html) {
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<') inTag = true;
        if (!inTag) text += c;
        // Each closing '>' leaves a blank so words on either side of a tag stay apart: "<b>a</b>b"
        // becomes " a b".
        if (c == '>') {
            inTag = false;
            text += ' ';
        }
    }
    return text;
}

std::string titleOf(std::string_view html, std::string_view fallback) {
    const std::string lowered = rt::lower(html);
    std::size_t start = lowered.find("<title>");
    std::size_t end = lowered.find("</title>");
    // Without both tags, or with </title> before the end of <title>, the fallback (the entry's
    // name) is used.
    if (start == std::string::npos || end == std::string::npos || end < start + 7)
        return std::string(fallback);
    return std::string(html.substr(start + 7, end - start - 7));
}

}  // namespace

std::string ContentsPage(const ChmFile& oFile, std::string_view cPrefix) {
    return page("Contenido", listOf(sitemap(oFile, ".hhc"), cPrefix), cPrefix);
}

std::string IndexPage(const ChmFile& oFile, std::string_view cPrefix) {
    return page(rt::toCp1252("Índice"), listOf(sitemap(oFile, ".hhk"), cPrefix), cPrefix);
}

namespace {

// The search form with the query filled in; it runs when pressed.
std::string searchForm(std::string_view cQuery, std::string_view cPrefix) {
    return "<form method=\"get\" action=\"" + std::string(cPrefix) + std::string(kResultsPage) +
           "\"><input type=\"text\" name=\"q\" value=\"" + web::escapeAttribute(cQuery) +
           "\"> <input type=\"submit\" value=\"Buscar\"></form>";
}

}  // namespace

std::string SearchPage(std::string_view cQuery, std::string_view cPrefix) {
    return page("Buscar", searchForm(cQuery, cPrefix), cPrefix);
}

std::string ResultsPage(const ChmFile& oFile, std::string_view cQuery, std::string_view cPrefix) {
    std::vector<std::string> words;
    std::string word;
    // The appended blank flushes the last word, and runs of blanks make no empty words: "  iva
    // ventas" gives {"iva", "ventas"}.
    for (char c : rt::lower(cQuery) + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string& name : oFile.Names()) {
        const std::string lowered = rt::lower(name);
        if (!lowered.ends_with(".htm") && !lowered.ends_with(".html")) continue;
        const std::string html = oFile.Read(name).value_or("");
        const std::string text = rt::lower(plainText(html));
        // A query with no words matches no page.
        bool all = !words.empty();
        for (const std::string& w : words)
            all = all && text.find(w) != std::string::npos;
        // The name's first character is dropped so "/html/a.htm" joins a prefix that ends in its
        // own slash.
        if (all) found.emplace_back(titleOf(html, name), name.substr(1));
    }
    return page("Buscar",
                searchForm(cQuery, cPrefix) +
                    (found.empty() ? std::string("<p>No se encontraron temas.</p>") : listOf(found, cPrefix)),
                cPrefix);
}

std::string QueryOf(std::string_view cAddress) {
    std::size_t at = cAddress.find("?q=");
    // Both forms are tried so q is found as the first argument or a later one.
    if (at == std::string_view::npos) at = cAddress.find("&q=");
    if (at == std::string_view::npos) return {};
    std::string_view value = cAddress.substr(at + 3);
    // The value ends at the next '&' or '#'; std::min of two npos keeps the rest whole.
    // "@resultados?q=iva+ventas&x=1" gives "iva+ventas" to decode.
    return KXCC_UNESCAPE(value.substr(0, std::min(value.find('&'), value.find('#'))));
}

std::string MimeTypeOf(std::string_view cName) {
    const std::string name = rt::lower(cName);
    const std::pair<const char*, const char*> types[] = {
        {".htm", "text/html"},      {".html", "text/html"},  {".css", "text/css"},
        {".js", "text/javascript"}, {".gif", "image/gif"},   {".png", "image/png"},
        {".jpg", "image/jpeg"},     {".jpeg", "image/jpeg"}, {".bmp", "image/bmp"}};
    // The first suffix that matches wins, compared in lower case.
    for (const auto& [extension, type] : types)
        if (name.ends_with(extension)) return type;
    return "application/octet-stream";
}

}  // namespace kx::shell
