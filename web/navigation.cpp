// The navigation page of a document: one report page at a time in the frame DATOS, with buttons to move,
// print and zoom. Pages and navigation page may be opened from files, where they cannot reach each other's
// document: a page tells its box's size to the navigation page by a message.

#include <cstdio>

#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "web/html_text.h"
#include "web/kxweb.h"
#include "web/settings.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;

// The page's script, which reads the globals cPage, nPaginas, cDocument and nPagina that
// Navigation writes just before it. cGetPageName pads with '0' so the prefix and number fill 8
// characters: 'P' + '07' and page 12 give 'P07' + '000' + '12' = 'P0700012.htm'. MovePage modes
// are 1 first, 2 previous, 3 next, 4 last and 5 the typed page; a typed page out of range or not a
// number leaves nPagina as it was. DoPrint(2) loads every page into its own frame and prints only
// once each frame's onload has counted nPending down to 0.
constexpr const char* kScript[] = {
    "function cGetPageName(nPagina) {",
    " var cName = cPage + cDocument;",
    " var cNumber = '' + nPagina;",
    " while (cName.length + cNumber.length < 8) { cName = cName + '0'; }",
    " return cName + cNumber + '.htm';",
    "}",
    "function MovePage(nModo, nNewPagina) {",
    " if (nModo == 1) { nPagina = 1; }",
    " if (nModo == 2 && nPagina > 1) { nPagina = nPagina - 1; }",
    " if (nModo == 3 && nPagina < nPaginas) { nPagina = nPagina + 1; }",
    " if (nModo == 4) { nPagina = nPaginas; }",
    " if (nModo == 5) {",
    "  var nPage = parseInt(nNewPagina, 10);",
    "  if (nPage > 0 && nPage <= nPaginas) { nPagina = nPage; }",
    " }",
    " window.frames['DATOS'].location = cGetPageName(nPagina);",
    " DisplayPages();",
    "}",
    "function DisplayPages() {",
    " document.getElementById('PAGINA').textContent = 'Página ' + nPagina + ' de ' + nPaginas;",
    "}",
    "function DoPrint(nModo) {",
    " if (nModo == 1) {",
    "  window.open(cGetPageName(nPagina), 'Imprimiendo',",
    "   'toolbar=no,location=no,resizable=no,width=10,height=30,left=0,top=0');",
    "  return;",
    " }",
    " document.getElementById('impTodas').disabled = true;",
    " var oTodas = document.createElement('div');",
    " oTodas.id = 'DATOS2';",
    " oTodas.style.textAlign = 'center';",
    " var nPending = nPaginas;",
    " var Printed = function () {",
    "  nPending = nPending - 1;",
    "  if (nPending > 0) { return; }",
    "  document.getElementById('DivPagina').style.display = 'none';",
    "  window.print();",
    "  oTodas.innerHTML = '';",
    "  oTodas.style.display = 'none';",
    "  oTodas.id = '';",
    "  document.getElementById('DivPagina').style.display = '';",
    "  document.getElementById('impTodas').disabled = false;",
    " };",
    " for (var n = 1; n <= nPaginas; n++) {",
    "  var oFrame = document.createElement('iframe');",
    "  oFrame.id = 'f' + n;",
    "  oFrame.style.border = '0';",
    "  oFrame.style.overflowX = 'hidden';",
    "  oFrame.style.width = '100%';",
    "  oFrame.style.height = '1085px';",
    "  oFrame.onload = Printed;",
    "  oFrame.src = cGetPageName(n);",
    "  oTodas.appendChild(oFrame);",
    "  oTodas.appendChild(document.createElement('br'));",
    " }",
    " document.body.appendChild(oTodas);",
    "}",
    "function Zoom(inc) {",
    " var oDiv = document.getElementById('DivPagina');",
    " var nZoom = parseInt(oDiv.style.zoom, 10) + inc;",
    " if (nZoom < 0) {",
    "  alert('El porcentaje no puede ser menos que cero.');",
    "  return;",
    " }",
    " oDiv.style.zoom = nZoom + '%';",
    " var oList = document.getElementById('zoomPorcentaje');",
    " if (nZoom != 100 && nZoom != 75 && nZoom != 50 && nZoom != 25) {",
    "  var oActual = document.getElementById('SelActual');",
    "  if (!oActual) {",
    "   oActual = document.createElement('option');",
    "   oActual.id = 'SelActual';",
    "   oList.appendChild(oActual);",
    "  }",
    "  oActual.textContent = nZoom + '%';",
    "  oActual.selected = true;",
    "  return;",
    " }",
    " for (var i = 0; i < oList.options.length; i++) {",
    "  if (parseInt(oList.options[i].text, 10) == nZoom) { oList.selectedIndex = i; }",
    " }",
    "}",
    "function Zoom2(oSel) {",
    " document.getElementById('DivPagina').style.zoom = oSel.options[oSel.selectedIndex].text;",
    "}",
    "var cBrowser, cVersion, nVersion, ns, ns4, ns5, ie, ie4, ie5, ie55, ie6;",
    "function BrowserCheck() {",
    " var cName = navigator.appName;",
    " cBrowser = cName == 'Netscape' ? 'ns' : (cName == 'Microsoft Internet Explorer' ? 'ie' : cName);",
    " cVersion = navigator.appVersion;",
    " nVersion = parseInt(cVersion, 10);",
    " ns = cBrowser == 'ns' && nVersion >= 4;",
    " ns4 = cBrowser == 'ns' && nVersion == 4;",
    " ns5 = cBrowser == 'ns' && nVersion == 5;",
    " ie = cBrowser == 'ie' && nVersion >= 4;",
    " ie4 = cVersion.indexOf('MSIE 4') > 0;",
    " ie5 = cVersion.indexOf('MSIE 5') > 0;",
    " ie55 = cVersion.indexOf('MSIE 5.5') > 0;",
    " ie6 = cVersion.indexOf('MSIE 6') > 0;",
    "}",
    "window.onload = function () {",
    " BrowserCheck();",
    " if (!('zoom' in document.body.style)) {",
    "  var aZoom = ['ListBoxZoom', 'zoomPorcentaje', 'ButtonZoomPlus', 'ButtonZoomMinus'];",
    "  for (var i = 0; i < aZoom.length; i++) { document.getElementById(aZoom[i]).style.display = 'none'; }",
    " }",
    " DisplayPages();",
    "};",
    "window.addEventListener('message', function (oEvent) {",
    " if (oEvent.source !== window.frames['DATOS'] || !oEvent.data || !oEvent.data.cuadro) { return; }",
    " var oFrame = document.getElementById('DATOS');",
    " oFrame.style.width = Number(oEvent.data.cuadro[0]) + 'px';",
    " oFrame.style.height = Number(oEvent.data.cuadro[1]) + 'px';",
    "});",
    "window.onbeforeprint = function () {",
    " document.getElementById('todo').style.display = 'none';",
    " document.getElementById('marcakx').style.display = 'none';",
    "};",
    "window.onafterprint = function () {",
    " document.getElementById('todo').style.display = '';",
    " document.getElementById('marcakx').style.display = '';",
    "};",
};

// Written after the script, these lines close HEAD and open BODY, so the body markup Navigation
// writes next must come after them; the two button classes differ only in padding.
constexpr const char* kStyles[] = {
    " <STYLE TYPE='text/css'> ",
    " .ButtonStyle { ",
    " font-family: 'MS Sans Serif'; ",
    " font-size: xx-small; ",
    " font-weight: lighter; ",
    " color: black; ",
    " background: #D7D3CA; ",
    " cursor: pointer; ",
    " border: 1px double; ",
    " padding: 4px 4px 4px 4px; ",
    " } ",
    " .ButtonStyle2 { ",
    " font-family: 'MS Sans Serif'; ",
    " font-size: xx-small; ",
    " font-weight: lighter; ",
    " color: black; ",
    " background: #D7D3CA; ",
    " cursor: pointer; ",
    " border: 1px double; ",
    " padding: 1px 3px 1px 3px; ",
    " } ",
    " .DEFAULT { ",
    " font-family: MS Sans Serif; ",
    " font-size: 9px; ",
    " font-weight: normal; ",
    " font-style: normal; ",
    " } ",
    " </STYLE> ",
    " </HEAD> ",
    " <BODY BGCOLOR='#EDEFEA'> ",
};

// An address that may stand in the page's link and script as it is: http or https, nothing that would end an
// attribute or a script's text. Anything else gives no link.
std::string linkableUrl(const std::string& cUrl) {
    if (!cUrl.starts_with("http://") && !cUrl.starts_with("https://")) return {};
    // A space, a control byte, a quote, an angle bracket, a backslash, a backtick or an ampersand
    // rejects the whole address, since the same text goes unescaped into a single-quoted script
    // string, an HREF attribute and the link's text; bytes above 0x7F pass.
    for (char c : cUrl)
        if (static_cast<unsigned char>(c) <= ' ' ||
            std::string_view("'\"<>\\`&").find(c) != std::string_view::npos)
            return {};
    return cUrl;
}

// One cell of the buttons' row: the cell's ID, its caption, its onclick script and an optional ID
// for the input itself.
struct ButtonCell {
    const char* cId;
    const char* cCaption;
    const char* cAction;
    // Only 'impTodas' has one, since DoPrint(2) disables and re-enables that button by its ID.
    const char* cButtonId;
};

// Written left to right in this order; ButtonZoomPlus and ButtonZoomMinus are cell IDs that
// window.onload hides when the browser has no zoom style.
constexpr ButtonCell kButtons[] = {
    {"ButtonFirst", " Primera ", "MovePage(1)", nullptr},
    {"ButtonPrev", " Anterior ", "MovePage(2)", nullptr},
    {"ButtonNext", " Siguiente ", "MovePage(3)", nullptr},
    {"ButtonLast", " Ultima ", "MovePage(4)", nullptr},
    {"ButtonPrint", " Imprimir ", "DoPrint(1)", nullptr},
    {"ButtonPrintAll", " Imprimir Todas", "DoPrint(2)", "impTodas"},
    {"ButtonZoomPlus", " Zoom + ", "Zoom(+10)", nullptr},
    {"ButtonZoomMinus", " Zoom - ", "Zoom(-10)", nullptr},
};

}  // namespace

bool TKXWeb::Navigation(int nDocumentNumber) {
    char digits[8];
    // Two digits from the document number modulo 100: 7 gives "07", 123 gives "23"; the same
    // digits name this file, the first page and the script's cDocument.
    std::snprintf(digits, sizeof digits, "%02d", nDocumentNumber % 100);
    std::string folder = cHTMLDir;
    // With lDocumentBased the document's trimmed CTEMPDIR becomes a subfolder in cHTMLNavigator's
    // backslash form, while the file itself is created at FolderPath(nDocumentNumber).
    if (lDocumentBased)
        folder += std::string(rt::alltrim(DocumentMember(nDocumentNumber, "CTEMPDIR").text())) + "\\";
    cHTMLNavigator = folder + "Navega" + digits + ".htm";
    lOk = hHTMLNavigator.createAt(FolderPath(nDocumentNumber) / ("Navega" + std::string(digits) + ".htm"));
    // The only false result is a file that cannot be created; nothing has been written then.
    if (!lOk) return false;
    // Must agree with cGetPageName(1) in the script: 'P' + "07" + "00001.htm" gives
    // 'P0700001.htm'.
    std::string firstPage = std::string("P") + digits + "00001.htm";

    WH_NAV("<!DOCTYPE html>");
    WH_NAV("<HTML> ");
    WH_NAV("<HEAD> ");
    WH_NAV("<META charset='utf-8'> ");
    // The title is document text, so it is escaped before it goes into the markup.
    WH_NAV("<TITLE>" + escapeText(rt::alltrim(cTitle)) + "</TITLE> ");
    WH_NAV("<script LANGUAGE='JavaScript'> ");
    // These globals must come before the script's functions; nPagina starts at 1 because the frame
    // opens firstPage.
    WH_NAV("var cPage = 'P';");
    WH_NAV("var nPaginas = " + std::to_string(nPagesForThisDocument) + ";");
    WH_NAV(std::string("var cDocument = '") + digits + "';");
    WH_NAV("var nPagina = 1;");
    std::string maker = linkableUrl(makerUrl());
    // LaunchKX is always defined, since the link's onclick calls it; without an address its body
    // is empty.
    WH_NAV("function LaunchKX() {");
    if (!maker.empty()) WH_NAV(" window.open('" + maker + "');");
    WH_NAV("}");
    for (const char* line : kScript)
        WH_NAV(rt::toCp1252(line));
    WH_NAV("</SCRIPT> ");
    for (const char* line : kStyles)
        WH_NAV(line);

    WH_NAV("<DIV ID='todo'> ");
    WH_NAV("<TABLE BORDER='0' ALIGN='center' ID='botones'> ");
    WH_NAV(
        "<TR><TD ALIGN='center' COLSPAN='9'><P CLASS='DEFAULT'>Use los botones para ver el resto de las "
        "p&aacute;ginas del listado.</P></TD></TR> ");
    WH_NAV("<TR> ");
    for (const ButtonCell& cell : kButtons) {
        // Only cells with a cButtonId give their input an ID attribute.
        std::string id = cell.cButtonId ? std::string(" ID='") + cell.cButtonId + "'" : std::string();
        WH_NAV(std::string("<TD ID='") + cell.cId + "' ALIGN='left'><INPUT TYPE='button'" + id +
               " CLASS='ButtonStyle' VALUE='" + cell.cCaption + "' onclick='" + cell.cAction + "'></TD> ");
    }
    // The listed percentages are the ones Zoom matches by number; any other zoom gets an extra
    // 'SelActual' option.
    WH_NAV(
        "<TD ID='ListBoxZoom' ALIGN='left'><SELECT ID='zoomPorcentaje' NAME='zoomPorcentaje' "
        "CLASS='ButtonStyle' onchange='Zoom2(this)'><OPTION>100%</OPTION><OPTION>75%</OPTION>"
        "<OPTION>50%</OPTION><OPTION>25%</OPTION></SELECT></TD> ");
    WH_NAV("</TR> ");
    // The PAGINA paragraph starts empty and is filled by DisplayPages on load and after each move.
    WH_NAV("<TR><TD ALIGN='left'><P ID='PAGINA' CLASS='DEFAULT'></P></TD><TD>&nbsp;</TD> ");
    // The inner quotes are escaped as \" because the onclick attribute itself is single-quoted.
    WH_NAV("<TD COLSPAN='5'><P CLASS='DEFAULT'>Ir a "_cp + "Página"_cp +
           "&nbsp;&nbsp;&nbsp;&nbsp;<INPUT TYPE='text' ID='GOTOPAGE' CLASS='DEFAULT' VALUE='1' SIZE='5'>"
           "&nbsp;&nbsp;<INPUT TYPE='button' CLASS='ButtonStyle2' VALUE=' Ir ' "
           "onclick='MovePage(5, document.getElementById(\"GOTOPAGE\").value)'></P></TD><TD COLSPAN='2'></TD>"
           "</TR> ");
    WH_NAV("</TABLE> ");
    WH_NAV("<DIV ALIGN='center'> ");
    WH_NAV("<!-- Aquí va la página de Datos, el marco se llama DATOS --> "_cp);
    WH_NAV("<BR> ");
    WH_NAV("</DIV> ");
    WH_NAV("</DIV> ");
    // Zoom parses this inline percentage, so the style must keep a number followed by '%'.
    WH_NAV("<DIV ID='DivPagina' style='zoom: 100%; text-align: center;'> ");
    // The frame needs both: the script moves it and checks a message's source through
    // window.frames['DATOS'] (the name), and resizes it through getElementById('DATOS') (the ID).
    WH_NAV("<IFRAME SRC='" + firstPage +
           "' NAME='DATOS' ID='DATOS' style='border: 0; overflow-x: hidden;'>"
           "</IFRAME> ");
    WH_NAV("</DIV> ");
    // The address is both the target and the text; the onclick returns false, so only LaunchKX's
    // window.open runs.
    std::string link = maker.empty()
                           ? std::string()
                           : "<A HREF='" + maker + "' onclick='LaunchKX(); return false;'>" + maker + "</A>";
    // The paragraph is written even without a link, since onbeforeprint and onafterprint look up
    // marcakx by ID.
    WH_NAV("<P ALIGN='center' CLASS='DEFAULT' ID='marcakx'>" + link + "</P> ");
    WH_NAV("</BODY> ");
    WH_NAV("</HTML> ");
    hHTMLNavigator.close();
    return true;
}

}  // namespace kx::web
