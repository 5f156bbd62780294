// The files of TKXWeb's pages: the placeholders written ahead, then each page's head, styles, body and items.

#include <array>

#include "platform/kit/print/device.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "web/html_text.h"
#include "web/kxweb.h"
#include "web/spool_row.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;
using rt::Value;

// The script and styles of a page's head, after its title.
constexpr const char* kPageHead[] = {
    " <script LANGUAGE='JavaScript'> ",
    nullptr,  // the page number
    " function MovePage(cPage) { window.location = cPage; } ",
    " window.onload = function () { ",
    "  var oCuadro = document.getElementById('CUADRO'); ",
    "  if (window.top !== window.self) { ",
    "   window.parent.postMessage({ cuadro: [oCuadro.offsetWidth, oCuadro.offsetHeight] }, '*'); ",
    "  } else { ",
    "   oCuadro.style.borderTopWidth = '0px'; ",
    "   oCuadro.style.borderLeftWidth = '0px'; ",
    "   oCuadro.style.borderRightWidth = '0px'; ",
    "   oCuadro.style.borderBottomWidth = '0px'; ",
    "   window.print(); ",
    "   window.close(); ",
    "  } ",
    " }; ",
    " </script> ",
    " <STYLE TYPE='text/css'> ",
};

// A Windows colour (red in the lowest byte) as the pages write it: "RGB( 255,0,0)".
std::string rgb(std::int64_t colour) {
    // Red sits in the lowest byte. 0x336699 gives "RGB( 153,102,51)".
    return "RGB( " + std::to_string(colour & 0xFF) + "," + std::to_string((colour >> 8) & 0xFF) + "," +
           std::to_string((colour >> 16) & 0xFF) + ")";
}

// A face name reduced to what a style can hold: letters, digits, blanks, "-" and "_".
std::string styleFace(std::string_view face) {
    // Other characters are dropped, so "Arial;x" becomes "Arialx". A face with no letters, digits,
    // blanks, "-" or "_" leaves the family empty.
    std::string out;
    for (char c : face)
        if (rt::isLetter(static_cast<unsigned char>(c)) || rt::isDigit(static_cast<unsigned char>(c)) ||
            c == ' ' || c == '-' || c == '_')
            out += c;
    return out;
}

// A text item's content: trimmed, escaped, each blank a non-breaking space.
std::string textContent(std::string_view data) {
    // Trimming comes before escaping. Each inner blank becomes &nbsp;, so runs of blanks survive:
    // "  a  b " gives "a&nbsp;&nbsp;b".
    std::string escaped = escapeText(rt::alltrim(data));
    std::string out;
    for (char c : escaped) {
        if (c == ' ') {
            out += "&nbsp;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void TKXWeb::WH(std::string_view cText, bool lNewLine) {
    // Writes are silently dropped when no page file is open, for example when creating it failed.
    if (!hHTMLFile.isOpen()) return;
    hHTMLFile.write(cText);
    if (lNewLine) hHTMLFile.write("\r\n");
}

void TKXWeb::WH_NAV(std::string_view cText) {
    // The navigation file also needs lOk.
    if (!lOk || !hHTMLNavigator.isOpen()) return;
    hHTMLNavigator.write(cText);
    hHTMLNavigator.write("\r\n");
}

// Writes "name:value;" with no line break, inside the STYLE attribute that BeginDato leaves open.
void TKXWeb::Estilo(std::string_view cName, std::string_view cValue) {
    WH(cName, false);
    WH(":", false);
    WH(cValue, false);
    WH(";", false);
}

void TKXWeb::BeginPage(int nDocumentNumber, int nPageNumber) {
    nPage = nPageNumber;
    // lCreated records whether the file opened. If it did not, the page's writes go nowhere.
    lCreated = hHTMLFile.createAt(PagePath(nDocumentNumber, nPageNumber));
    WH("<!DOCTYPE html>");
    WH("<HTML>");
    // A kind-1 writer's device goes back to font type 1, not bold, at the start of each page.
    if (nTipo == 1 && oDevice) {
        oDevice->nTipoFont = 1;
        oDevice->lBold = false;
    }
}

void TKXWeb::BeginHead(int nOrdinal) {
    WH(" <HEAD> ");
    WH(" <META charset='utf-8'> ");
    WH(" <TITLE>" + escapeText(cTitle) + "</TITLE> ");
    for (const char* line : kPageHead)
        WH(line ? std::string(line) : " var nPagina = " + std::to_string(nOrdinal) + " ; ");
    for (const char* line : {" .ButtonStyle { ",
                             " font-family: 'MS Sans Serif'; ",
                             " font-size: xx-small; ",
                             " font-weight: lighter; ",
                             " color: black; ",
                             " background: #D7D3CA; ",
                             " cursor: pointer; ",
                             " border: 1px double; ",
                             " padding: 4px 4px 4px 4px; ",
                             " } ",
                             " .DEFAULT { ",
                             " font-family: MS Sans Serif; ",
                             " font-size: 9px; ",
                             " font-weight: normal; ",
                             " font-style: normal; ",
                             " position: absolute; ",
                             " } ",
                             " .CUADRO { ",
                             " color: white; ",
                             " background-color: white; "})
        WH(line);
    // Landscape swaps the box's width and height.
    WH(lApaisado ? " width: 28.70cm; " : " width: 19.75cm; ");
    WH(lApaisado ? " height: 19.75cm; " : " height: 28.70cm; ");
    // Items stand where the report put them: a paragraph's own margin would push each one lower.
    for (const char* line :
         {" position: absolute; ", " top: 0px; ", " left: 0px; ", " } ", " .CUADRO P { margin: 0px; } "})
        WH(line);
}

void TKXWeb::WriteFontStyles() {
    // Every registered font's class goes into every page's head, so any text item's class
    // resolves. A size that is not a number is written as 0pt.
    for (const WebFont& font : acFonts) {
        WH(" ." + font.cClass);
        WH(" { ");
        WH(" font-family:" + styleFace(font.cFaceName) + ";");
        WH(" font-size:" + rt::str(font.nSize.isNumber() ? font.nSize : Value::integer(0)) + "pt;");
        WH(std::string(" font-weight:") + (font.lBold ? "bold;" : "normal;"));
        WH(std::string(" font-style:") + (font.lItalic ? "italic;" : "normal;"));
        WH(" position:absolute; ");
        WH(" } ");
    }
}

void TKXWeb::FinishHead() {
    // Closes the STYLE element that kPageHead's last line opens.
    WH(" </STYLE>");
    WH("");
    WH("</HEAD>");
}

void TKXWeb::BeginBody(std::optional<std::string> cColour) {
    std::string body = " <BODY style='border:0;margin: 0 0 0 0;overflow-x: hidden;'";
    if (cColour) body += " BGCOLOR='" + escapeAttribute(*cColour) + "'";
    // The CUADRO division opened here is closed by FinishBody. The head's script measures it or
    // removes its borders.
    WH(body + "> <DIV CLASS='CUADRO' ID='CUADRO'>");
}

void TKXWeb::BeginDato(std::string_view cClass) {
    // Leaves the STYLE attribute open. Estilo calls must follow, and EndDato closes it, in that
    // order.
    WH("<P CLASS=\"" + escapeAttribute(cClass) + "\" STYLE=\"", false);
}

void TKXWeb::EndDato(std::string_view cContent) {
    // cContent is written as given, so callers pass it already escaped.
    WH("\">" + std::string(cContent) + "</P>");
}

void TKXWeb::FinishBody() {
    WH(" </DIV>");
    WH(" </BODY>");
}

void TKXWeb::FinishPage() {
    WH("</HTML>");
    // Closing the file ends the page. lCreated then drops until the next BeginPage.
    hHTMLFile.close();
    lCreated = false;
}

void TKXWeb::PreparePages(int nDocumentNumber) {
    // In document mode each document's own pages are counted. In single output every page of the
    // report is used.
    int count = lDocumentBased ? CountPagesForDocument(nDocumentNumber) : nTotalPages;
    // Each placeholder reloads itself every 5 seconds, so a page opened before it is written shows
    // the real page once it replaces the file.
    static const std::string kPlaceholder =
        "<!DOCTYPE html>\r\n<HTML> \r\n <HEAD> \r\n <META charset='utf-8'> \r\n"
        " <META HTTP-EQUIV='Refresh' CONTENT='5'> \r\n <TITLE>Orvan KX</TITLE> \r\n </HEAD> \r\n <BODY> \r\n"
        " <DIV style='font-family: Arial'> \r\n" +
        " Generando página... "_cp + "\r\n </DIV> \r\n </BODY> \r\n</HTML> ";
    for (int ordinal = 1; ordinal <= count; ++ordinal) {
        PageFile placeholder;
        // A page whose placeholder cannot be created is skipped, and the next page is still tried.
        if (!placeholder.createAt(PagePath(nDocumentNumber, ordinal))) continue;
        placeholder.write(kPlaceholder);
        placeholder.close();
    }
}

void TKXWeb::writeItem(const SpoolRow& row) {
    std::string colour = rgb(row.nColor);
    // A thickness of 0 or less still draws at 1px.
    std::string width = std::to_string(std::max(1, row.nGrosor)) + "px";
    std::string top = std::string(row.cTop) + "mm";
    std::string left = std::string(row.cLeft) + "mm";
    switch (row.nKind) {
        case kText:
            // The font's class carries the face, size, weight and slant. The item sets only its
            // colour and place.
            BeginDato(GetFont(row.nFont).cClass);
            Estilo("color", colour);
            Estilo("top", top);
            Estilo("left", left);
            Estilo("text-align", "left");
            Estilo("width", "500mm");
            EndDato(textContent(row.cData));
            break;
        case kPicture:
            BeginDato("DEFAULT");
            Estilo("top", top);
            Estilo("left", left);
            Estilo("height", std::string(row.cHeight) + "mm");
            Estilo("width", std::string(row.cWidth) + "mm");
            Estilo("background-image", "Url('" + urlEncode(row.cData) + "')");
            Estilo("background-repeat", "no-repeat");
            EndDato();
            break;
        case kLine:
            BeginDato("DEFAULT");
            Estilo("top", millimetres(row.nTop + 1) + "mm");
            Estilo("left", left);
            Estilo("border-color", colour);
            Estilo("color", "RGB( 255, 255, 255 )");
            // A vertical line spans nTop to nBottom and is drawn by its left border.
            if (row.nLeft == row.nRight) {
                Estilo("height", millimetres(row.nBottom - row.nTop) + "mm");
                Estilo("width", "1mm");
                Estilo("border-left-style", "solid");
            }
            // A horizontal line spans nLeft to nRight and is drawn by its top border. When both
            // pairs are equal, this block's height and width come last.
            if (row.nTop == row.nBottom) {
                Estilo("height", "0mm");
                Estilo("width", millimetres(row.nRight - row.nLeft) + "mm");
                Estilo("border-top-style", "solid");
            }
            Estilo("border-width", width);
            Estilo("padding", "3px");
            EndDato();
            break;
        case kBox:
            BeginDato("DEFAULT");
            Estilo("top", top);
            Estilo("left", left);
            Estilo("height", millimetres(row.nBottom - row.nTop) + "mm");
            Estilo("width", millimetres(row.nRight - row.nLeft) + "mm");
            Estilo("color", colour);
            // Only filled boxes get a background. Every box gets its border in the item's colour.
            if (row.lFill) Estilo("background-color", colour);
            Estilo("border-color", colour);
            Estilo("border", "solid");
            Estilo("border-width", width);
            EndDato();
            break;
        default:
            // Rows of any other kind write nothing.
            break;
    }
}

}  // namespace kx::web
