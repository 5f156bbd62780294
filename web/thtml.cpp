/*
 * Builds a small HTML page in memory. The constructor opens the target file and prepares the head
 * and foot, each mark-up method appends a fixed piece to cBuffer, and End joins head, buffer and
 * foot and writes them. Texts and attribute values from callers pass through the escaping helpers.
 * The methods do not check that tags are balanced, so callers pair each opening call with its
 * closing one. Pictures are numbered by a process-wide counter, saved in the private picture
 * folder and shown in the page by file URL.
 */
#include "web/thtml.h"

#include <cstdio>
#include <optional>

#include "foundation/value_text.h"
#include "platform/kit/bmp_writer.h"
#include "platform/kit/window_capture.h"
#include "platform/os/state_folder.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "web/html_text.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;

// Every line of the page ends in CR LF.
constexpr char kCrLf[] = "\r\n";
// Numbers tried after a picture name found taken, before giving up.
constexpr int kPictureNameTries = 100;

// The pictures' number, shared by every page of the process; each picture first adds 1 to it.
int pictureCounter = 1;

// The next picture's file, created empty and exclusively in the user's private picture folder (a name found
// taken moves on to the next number); nothing when no file could be made.
std::optional<std::filesystem::path> newPictureFile() {
    std::optional<std::filesystem::path> folder = os::privateStateFolder("pictures");
    if (!folder) return std::nullopt;
    // Each try advances the shared counter, so a clash on 5.bmp moves straight to 6.bmp. After
    // kPictureNameTries clashes, no file is made.
    for (int tries = 0; tries < kPictureNameTries; ++tries) {
        std::filesystem::path file = *folder / (std::to_string(++pictureCounter) + ".bmp");
        auto created =
            os::File::open(file, os::Access::ReadWrite, os::Share::Exclusive, os::Disposition::CreateNew);
        if (created) return file;
        // Any failure other than the name being taken ends the search at once.
        if (created.error() != os::WinError::FileExists) return std::nullopt;
    }
    return std::nullopt;
}

std::string attributeValue(std::string_view value) {
    return "\"" + escapeAttribute(value) + "\"";
}

// An nCount of zero or below gives an empty text.
std::string repeated(std::string_view piece, int nCount) {
    std::string out;
    for (int i = 0; i < nCount; ++i)
        out += piece;
    return out;
}

}  // namespace

std::string THtml::DefaultTitle() {
    return "Nueva página"_cp;
}

THtml::THtml(std::string cFile, std::string title) : cTitle(std::move(title)), cFileName(std::move(cFile)) {
    // A path that does not resolve, or a file that cannot be created exclusively, leaves hFile
    // closed; the page is still built in memory.
    if (auto path = os::resolvePath(cFileName)) {
        if (auto file = os::File::create(*path, os::Share::Exclusive)) hFile = std::move(*file);
    }
    // The title is escaped here once, so a later change to cTitle does not reach the header.
    cHeader = std::string("<!DOCTYPE html>") + kCrLf + "<html>" + kCrLf + "<head>" + kCrLf +
              "<meta charset=\"utf-8\">" + kCrLf + "<title>" + escapeText(cTitle) + "</title>" + kCrLf +
              "</head>" + kCrLf + Body() + kCrLf;
    cFoot = std::string("</body>") + kCrLf + "</html>" + kCrLf;
}

void THtml::Tabla() {
    add("<table border=\"1\" cellpadding=\"5\" cellspacing=\"0\" width=\"100%\" >");
    add(kCrLf);
}

void THtml::FinTabla() {
    add("</table>");
    add(kCrLf);
}

void THtml::Linea() {
    add("<tr>");
    add(kCrLf);
}

void THtml::FinLinea() {
    add("</tr>");
    add(kCrLf);
}

void THtml::Celda(std::string_view cVAlign, std::string_view cAlign, std::int64_t nWidth) {
    add("<td valign =" + attributeValue(cVAlign) + " align =" + attributeValue(cAlign));
    // A width of zero leaves the attribute out.
    if (nWidth != 0) add(" width=" + attributeValue(std::to_string(nWidth)));
    add(">");
}

void THtml::FinCelda() {
    add("</td>");
    add(kCrLf);
}

void THtml::Say(const rt::Value& uValue, int nPad, int nCount) {
    // Padding is built only for nPad 1 to 3 with a positive nCount. For example, nPad 3 with
    // nCount 2 puts two "&nbsp;" on each side, while nPad 0 or 4 adds none.
    std::string padding = nCount > 0 && nPad >= 1 && nPad <= 3 ? repeated("&nbsp;", nCount) : "";
    if (nPad == 1 || nPad == 3) add(padding);
    add(escapeText(foundation::CVALTOCHAR(uValue)));
    if (nPad == 2 || nPad == 3) add(padding);
}

void THtml::SayEx(std::string_view cText) {
    add(escapeText(cText) + "<br>");
}

void THtml::Nbsp() {
    add("&nbsp;");
}

void THtml::NL() {
    add("<br>");
    add(kCrLf);
}

void THtml::Negrita() {
    add("<strong>");
}
void THtml::FinNegrita() {
    add("</strong>");
}
void THtml::Italic() {
    add("<em>");
}
void THtml::FinItalic() {
    add("</em>");
}
void THtml::Subrayado() {
    add("<u>");
}
void THtml::FinSubrayado() {
    add("</u>");
}
void THtml::H1() {
    add("<h1>");
}
void THtml::H2() {
    add("<h2>");
}
void THtml::H3() {
    add("<h3>");
}
void THtml::FinH1() {
    add("</h1>");
}
void THtml::FinH2() {
    add("</h2>");
}
void THtml::FinH3() {
    add("</h3>");
}

void THtml::Link(std::string_view cText, std::string_view cHref, std::string_view title) {
    add("<a href=" + attributeValue(cHref) + " title=" + attributeValue(title) + ">" + escapeText(cText) +
        "</a>");
}

void THtml::Color(std::uint32_t nColor) {
    add("<span style=" + attributeValue("color: " + CLR(nColor)) + ">");
}

void THtml::FinColor() {
    add("</span>");
}

void THtml::BackColor(std::uint32_t nColor) {
    add("<span style=" + attributeValue("background-color: " + CLR(nColor)) + ">");
}

void THtml::FinBackColor() {
    add("</span>");
}

void THtml::Centrar() {
    add("<p align=\"center\">");
}

// The aligned paragraph ends by starting a plain one.
void THtml::FinCentrar() {
    add("<p>");
}

void THtml::Right() {
    add("<p align=\"right\">");
}

void THtml::FinRight() {
    add("<p>");
}

void THtml::Image(std::string_view cSrc, std::int64_t nWidth, std::int64_t nHeight, bool lBorder) {
    add("<img src=" + attributeValue(cSrc) + " width=" + attributeValue(std::to_string(nWidth)) +
        " height=" + attributeValue(std::to_string(nHeight)) +
        " border=" + attributeValue(lBorder ? "1" : "0") + " alt=\"\">");
}

void THtml::Destaca(std::string_view cText, std::string_view cWord, std::uint32_t nColor) {
    // Both texts are upper-cased for the search, and the position found is applied to the original
    // text. With "Hola Mundo" and "mundo", the text splits at 5 into "Hola ", "Mundo" and "". An
    // empty word never matches, so the whole text is said plainly.
    std::size_t at = cWord.empty() ? std::string::npos : rt::upper(cText).find(rt::upper(cWord));
    if (at == std::string::npos) {
        Say(rt::Value::string(cText));
        return;
    }
    Say(rt::Value::string(cText.substr(0, at)));
    Color(nColor);
    Say(rt::Value::string(cText.substr(at, cWord.size())));
    FinColor();
    Say(rt::Value::string(cText.substr(at + cWord.size())));
}

void THtml::HImage(kit::HGdi hBitmap) {
    std::optional<kit::Size> size = kit::GetBitmapSize(hBitmap);
    // The size is read first, so a handle whose size cannot be read leaves no file behind.
    if (!size) return;
    std::optional<std::filesystem::path> file = newPictureFile();
    if (!file) return;
    // When the bitmap cannot be saved, the empty file made by newPictureFile is removed and
    // nothing is appended.
    if (!kit::SaveBitmapFile(hBitmap, *file)) {
        std::error_code ignored;
        std::filesystem::remove(*file, ignored);
        return;
    }
    Image(fileUrl(*file), size->cx, size->cy, true);
}

void THtml::WImage(kit::Handle hWnd, int nPercent) {
    kit::HGdi hBitmap = kit::CaptureClient(hWnd, nPercent);
    if (hBitmap == 0) return;
    HImage(hBitmap);
    // The captured bitmap is deleted once HImage has used it. A capture that gives zero appends
    // nothing.
    kit::DeleteObject(hBitmap);
}

std::string THtml::Body() {
    return "<body style=\"font-size: 6pt; font-family: Tahoma\" class=\"\" >";
}

std::string THtml::CLR(std::uint32_t nColor) {
    char text[8];
    // Red sits in the lowest byte, so the bytes are printed low to high: 0x00FF8000 gives
    // "#0080FF".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", nColor & 0xFF, (nColor >> 8) & 0xFF,
                  (nColor >> 16) & 0xFF);
    return text;
}

void THtml::End() {
    // The page is converted by pageBytes and written at offset 0 in one write. Without an open
    // file nothing is written, but cBuffer still takes the whole page.
    std::string page = cHeader + cBuffer + cFoot;
    if (hFile.isOpen()) {
        std::string bytes = pageBytes(page);
        hFile.writeAt(0, std::as_bytes(std::span(bytes)));
        hFile.close();
    }
    cBuffer = std::move(page);
}

}  // namespace kx::web
