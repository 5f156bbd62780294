#pragma once
// TPreview: the modal window that shows a device's kept pages, scaled to the window: first, previous, next
// and last page (also PgUp, PgDn, Home, End), three zooms (the whole page, its width, 100 %), "Página n de
// m", printing the pages on the process's printer (off without one), saving them as a PDF file chosen by the
// user, and closing (also Escape). It ends the device when it closes.

#include <memory>
#include <string>

namespace kx::kit {
class TWindow;
class TDialog;
}  // namespace kx::kit

namespace kx::print {

class TPrinter;

// Control ids, for scripts.
inline constexpr int ID_PREVIEW_FIRST = 201;
inline constexpr int ID_PREVIEW_PREVIOUS = 202;
inline constexpr int ID_PREVIEW_NEXT = 203;
inline constexpr int ID_PREVIEW_LAST = 204;
inline constexpr int ID_PREVIEW_ZOOM_PAGE = 205;
inline constexpr int ID_PREVIEW_ZOOM_WIDTH = 206;
inline constexpr int ID_PREVIEW_ZOOM_FULL = 207;
inline constexpr int ID_PREVIEW_PRINT = 208;
inline constexpr int ID_PREVIEW_SAVE = 209;
inline constexpr int ID_PREVIEW_CLOSE = 210;
inline constexpr int ID_PREVIEW_PAGE_TEXT = 211;
inline constexpr int ID_PREVIEW_VIEW = 212;

inline constexpr int ZOOM_PAGE = 1;
inline constexpr int ZOOM_WIDTH = 2;
inline constexpr int ZOOM_FULL = 3;

class TPreview {
  public:
    // oOwner: the window that owns the preview (nothing: the active window).
    explicit TPreview(std::shared_ptr<TPrinter> oDevice, kit::TWindow* oOwner = nullptr);
    ~TPreview();
    TPreview(const TPreview&) = delete;
    TPreview& operator=(const TPreview&) = delete;

    // Shows the preview until the user closes it, then ends the device.
    void Activate();

    int nPage = 1;  // 1-based
    int nZoom = ZOOM_PAGE;
    int nPages() const;
    std::string PageText() const;
    void GoTo(int nNewPage);
    void SetZoom(int nNewZoom);
    // Prints the pages on the process's printer; false when there is none or the job failed.
    bool Print();
    // Saves the pages as a PDF file chosen by the user; false when cancelled or not written.
    bool SaveAsPdf();

  private:
    class View;
    void refresh();
    std::shared_ptr<TPrinter> device_;
    kit::TWindow* owner_;
    std::shared_ptr<kit::TDialog> dialog_;
    std::shared_ptr<View> view_;
};

}  // namespace kx::print
