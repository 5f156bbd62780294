#pragma once
// THtml: one small HTML page built in memory and written to its file when it is ended. Each method appends a
// fixed piece of mark-up to cBuffer; the head and the foot, made by New, go around it at End. Texts from data
// are escaped; the page is written in UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kit/gdi_objects.h"
#include "platform/kit/window.h"
#include "platform/os/file.h"
#include "platform/rt/value.h"

namespace kx::web {

class THtml {
  public:
    // New: creates the file at once; a file that cannot be created leaves hFile closed and End writes
    // nothing.
    explicit THtml(std::string cFile, std::string cTitle = DefaultTitle());
    static std::string DefaultTitle();

    os::File hFile;
    std::string cBuffer;
    std::string cTitle;
    std::string cHeader;
    std::string cFoot;
    std::string cFileName;
    std::string cFont = "Tahoma";
    int nHeight = 10;
    std::string cClass = " ";

    void Tabla();
    void FinTabla();
    void Linea();
    void FinLinea();
    void Celda(std::string_view cVAlign = "", std::string_view cAlign = "", std::int64_t nWidth = 0);
    void FinCelda();
    // The value as text with nCount "&nbsp;" before it (nPad 1), after it (2) or on both sides (3).
    void Say(const rt::Value& uValue, int nPad = 0, int nCount = 0);
    void SayEx(std::string_view cText);
    void Nbsp();
    void NL();
    void Negrita();
    void FinNegrita();
    void Italic();
    void FinItalic();
    void Subrayado();
    void FinSubrayado();
    void H1();
    void H2();
    void H3();
    void FinH1();
    void FinH2();
    void FinH3();
    void Link(std::string_view cText, std::string_view cHref, std::string_view cTitle);
    void Color(std::uint32_t nColor);
    void FinColor();
    void BackColor(std::uint32_t nColor);
    void FinBackColor();
    void Centrar();
    void FinCentrar();
    void Right();
    void FinRight();
    void Image(std::string_view cSrc, std::int64_t nWidth, std::int64_t nHeight, bool lBorder);
    // cText with the first occurrence of cWord (found without regard to case) in nColor.
    void Destaca(std::string_view cText, std::string_view cWord, std::uint32_t nColor);
    // Writes the bitmap as the next numbered ".bmp" of the user's private picture folder and appends its
    // Image (its file: URL, bordered); the first picture of a run is 2.bmp.
    void HImage(kit::HGdi hBitmap);
    // The window's client area at nPercent per cent through HImage, when the capture gives a picture.
    void WImage(kit::Handle hWnd, int nPercent = 50);

    static std::string Body();
    // "#RRGGBB" of a Windows colour (red in the lowest byte).
    static std::string CLR(std::uint32_t nColor);
    // Writes head, body and foot in one write and closes the file; cBuffer then holds the whole page.
    void End();

  private:
    void add(std::string_view piece) { cBuffer += piece; }
};

}  // namespace kx::web
