#include "platform/kit/backend/wx/kit_frame.h"

#include <cairo.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/kit/backend/wx/image_conversion.h"
#include "platform/kit/backend/wx/virtual_keys.h"
#include "platform/kit/canvas.h"
#include "platform/kit/input.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/paint.h"
#include "platform/kit/popup.h"
#include "platform/rt/text.h"

namespace kx::kit::wx {
namespace {

long frameStyle(const TWindow& window, bool owned) {
    // An owned window stays above its owner and has no taskbar button of its own, as under Windows.
    long style = owned ? wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT : 0;
    if (window.nExStyle & WS_EX_TOPMOST) style |= wxSTAY_ON_TOP;
    // A pop-up that is never activated (a combo box's list, a tooltip) is a tool window without decorations.
    if (IsNonActivating(window)) return style | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxBORDER_NONE;
    if ((window.nStyle & WS_CAPTION) != WS_CAPTION) return style | wxBORDER_NONE;
    style |= wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU;
    if (window.nStyle & WS_THICKFRAME) style |= wxRESIZE_BORDER;
    if (window.nStyle & WS_MINIMIZEBOX) style |= wxMINIMIZE_BOX;
    if (window.nStyle & WS_MAXIMIZEBOX) style |= wxMAXIMIZE_BOX;
    return style;
}

wxString caption(const TWindow& window) {
    return wxString::FromUTF8(rt::toUtf8(window.cCaption));
}

// The kit's drawing of part of a window (its client area, its menu bar) shown in a wx window of that size,
// at the display's density.
cairo_surface_t* drawInto(wxWindow& target, Size size, const std::function<void(Canvas&)>& paint) {
    double scale = target.GetContentScaleFactor();
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(size.cx * scale)),
                                   static_cast<int>(std::lround(size.cy * scale)));
    cairo_t* cr = cairo_create(image);
    cairo_scale(cr, scale, scale);
    {
        Canvas canvas(cr);
        paint(canvas);
    }
    cairo_destroy(cr);
    wxPaintDC dc(&target);
    dc.DrawBitmap(wxBitmap(ToWxImage(image), -1, scale), 0, 0);
    return image;
}

unsigned mouseMessage(const wxMouseEvent& event) {
    auto type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) return WM_LBUTTONDOWN;
    if (type == wxEVT_LEFT_UP) return WM_LBUTTONUP;
    if (type == wxEVT_LEFT_DCLICK) return WM_LBUTTONDBLCLK;
    if (type == wxEVT_RIGHT_DOWN) return WM_RBUTTONDOWN;
    if (type == wxEVT_RIGHT_UP) return WM_RBUTTONUP;
    if (type == wxEVT_MIDDLE_DOWN) return WM_MBUTTONDOWN;
    if (type == wxEVT_MIDDLE_UP) return WM_MBUTTONUP;
    return WM_MOUSEMOVE;
}

unsigned keyFlags(const wxMouseState& state) {
    unsigned flags = 0;
    if (state.LeftIsDown()) flags |= MK_LBUTTON;
    if (state.RightIsDown()) flags |= MK_RBUTTON;
    if (state.MiddleIsDown()) flags |= MK_MBUTTON;
    if (state.ShiftDown()) flags |= MK_SHIFT;
    if (state.ControlDown()) flags |= MK_CONTROL;
    return flags;
}

}  // namespace

KitFrame::KitFrame(TWindow& window, wxWindow* owner)
    : wxFrame(owner, wxID_ANY, caption(window), wxPoint(window.nLeft, window.nTop), wxDefaultSize,
              frameStyle(window, owner != nullptr)),
      hWnd_(window.hWnd),
      surface_(new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE)),
      menuStrip_(new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    surface_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    surface_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { onPaint(); });
    menuStrip_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    menuStrip_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { onMenuStripPaint(); });
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION})
        menuStrip_->Bind(type, &KitFrame::onMenuStripMouse, this);
    // The desktop took the mouse back (another grab): the kit's capture ends with it.
    surface_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { grabbed_ = false; });
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                      wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION})
        surface_->Bind(type, &KitFrame::onMouse, this);
    surface_->Bind(wxEVT_MOUSEWHEEL, &KitFrame::onWheel, this);
    surface_->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        if (TWindow* window = kitWindow()) MouseLeave(*window);
        event.Skip();
    });
    surface_->Bind(wxEVT_KEY_DOWN, &KitFrame::onKeyDown, this);
    surface_->Bind(wxEVT_KEY_UP, &KitFrame::onKeyUp, this);
    surface_->Bind(wxEVT_CHAR, &KitFrame::onChar, this);
    Bind(wxEVT_ACTIVATE, &KitFrame::onActivate, this);
    Bind(wxEVT_CLOSE_WINDOW, &KitFrame::onClose, this);
    Bind(wxEVT_SIZE, &KitFrame::onSize, this);
    Sync(window);
}

KitFrame::~KitFrame() {
    if (shown_) cairo_surface_destroy(shown_);
    if (onGone_) onGone_();
}

void KitFrame::Sync(TWindow& window) {
    SetTitle(caption(window));
    // Kept above the others or not, as the kit's window order says now.
    long style = GetWindowStyleFlag();
    long topmost = (window.nExStyle & WS_EX_TOPMOST) ? wxSTAY_ON_TOP : 0;
    if ((style & wxSTAY_ON_TOP) != topmost) SetWindowStyleFlag((style & ~wxSTAY_ON_TOP) | topmost);
    Rect client = window.GetCliRect();
    int bar = MenuBarHeight(window);
    SetClientSize(client.width(), client.height() + bar);
    layOut({client.width(), client.height() + bar}, bar);
    Move(window.nLeft, window.nTop);
    Enable(window.IsEnabled());
}

void KitFrame::layOut(wxSize client, int bar) {
    menuStrip_->Show(bar > 0);
    menuStrip_->SetSize(0, 0, client.x, bar);
    surface_->SetSize(0, bar, client.x, std::max(0, client.y - bar));
}

void KitFrame::GrabMouse(bool lGrab) {
    if (lGrab == grabbed_) return;
    grabbed_ = lGrab;
    if (lGrab) {
        if (!surface_->HasCapture()) surface_->CaptureMouse();
    } else if (surface_->HasCapture()) {
        surface_->ReleaseMouse();
    }
}

void KitFrame::onPaint() {
    TWindow* window = kitWindow();
    Rect client = window ? window->GetCliRect() : Rect{};
    if (!window || client.width() <= 0 || client.height() <= 0) {
        wxPaintDC dc(surface_);
        return;
    }
    cairo_surface_t* image = drawInto(*surface_, {client.width(), client.height()},
                                      [&](Canvas& canvas) { PaintClient(*window, canvas, client); });
    if (shown_) cairo_surface_destroy(shown_);
    shown_ = image;
}

void KitFrame::onMenuStripPaint() {
    TWindow* window = kitWindow();
    int bar = window ? MenuBarHeight(*window) : 0;
    if (!window || bar <= 0) {
        wxPaintDC dc(menuStrip_);
        return;
    }
    cairo_surface_destroy(drawInto(*menuStrip_, {window->GetCliRect().width(), bar},
                                   [&](Canvas& canvas) { PaintMenuBar(*window, canvas); }));
}

void KitFrame::onMenuStripMouse(wxMouseEvent& event) {
    if (TWindow* window = kitWindow())
        MenuBarMouseInput(*window, mouseMessage(event), {event.GetX(), event.GetY()});
}

void KitFrame::DrawOver(const std::function<void(Canvas&)>& draw) {
    TWindow* window = kitWindow();
    if (!window || !shown_) return;
    double scale = surface_->GetContentScaleFactor();
    cairo_t* cr = cairo_create(shown_);
    cairo_scale(cr, scale, scale);
    {
        Canvas canvas(cr);
        // The frame is the desktop's: what falls on it is not seen.
        Point origin = window->ClientOrigin();
        canvas.SetOrigin(-origin.x, -origin.y);
        draw(canvas);
    }
    cairo_destroy(cr);
    cairo_surface_flush(shown_);
    wxClientDC dc(surface_);
    dc.DrawBitmap(wxBitmap(ToWxImage(shown_), -1, scale), 0, 0);
}

void KitFrame::onMouse(wxMouseEvent& event) {
    TWindow* window = kitWindow();
    if (!window) return;
    unsigned message = mouseMessage(event);
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) surface_->SetFocus();
    // A button pressed in the drawing holds the mouse until it is let go, wherever it goes; it lets go
    // first, since the release may open a dialog or a menu that needs the mouse.
    bool drag = surface_->HasCapture() && !grabbed_;
    if (message == WM_LBUTTONUP && drag) surface_->ReleaseMouse();
    MouseInput(*window, message, {event.GetX(), event.GetY()}, keyFlags(event));
    if (message == WM_LBUTTONDOWN && !surface_->HasCapture() && wxGetMouseState().LeftIsDown() && kitWindow())
        surface_->CaptureMouse();
}

void KitFrame::onWheel(wxMouseEvent& event) {
    TWindow* window = kitWindow();
    // Windows of this age know the vertical wheel only.
    if (!window || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() == 0) return;
    WheelInput(*window, {event.GetX(), event.GetY()},
               event.GetWheelRotation() * WHEEL_DELTA / event.GetWheelDelta(), keyFlags(event));
}

void KitFrame::onKeyDown(wxKeyEvent& event) {
    TWindow* window = kitWindow();
    unsigned key = VirtualKey(event.GetKeyCode());
    if (!window || key == 0) {
        event.Skip();
        return;
    }
    // Without a window manager nobody else turns Alt+F4 into a close request.
    if (key == VK_F4 && event.GetModifiers() == wxMOD_ALT) {
        CloseRequest(*window);
        return;
    }
    // With Alt held a key is a system key, as Windows sends it (menus, hot letters).
    KeyInput(*window, event.AltDown() || key == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, key);
    event.Skip();  // lets wx make the WM_CHAR
}

void KitFrame::onKeyUp(wxKeyEvent& event) {
    TWindow* window = kitWindow();
    unsigned key = VirtualKey(event.GetKeyCode());
    if (window && key != 0)
        KeyInput(*window, event.AltDown() || key == VK_MENU ? WM_SYSKEYUP : WM_KEYUP, key);
}

void KitFrame::onChar(wxKeyEvent& event) {
    TWindow* window = kitWindow();
    wxChar unicode = event.GetUnicodeKey();
    if (!window || unicode == WXK_NONE) return;
    // Keys that Windows turns into control characters (Enter, Tab, Escape, Backspace) arrive here as such.
    std::string text = rt::toCp1252(wxString(unicode).ToStdString(wxConvUTF8));
    if (text.size() == 1)
        KeyInput(*window, event.AltDown() ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(text[0]));
}

void KitFrame::onActivate(wxActivateEvent& event) {
    if (TWindow* window = kitWindow()) ActivateInput(*window, event.GetActive());
    event.Skip();
}

void KitFrame::onClose(wxCloseEvent& event) {
    TWindow* window = kitWindow();
    if (!window || !event.CanVeto()) {
        event.Skip();
        return;
    }
    // The kit decides: it destroys the window itself when the valid action agrees.
    event.Veto();
    CloseRequest(*window);
}

void KitFrame::onSize(wxSizeEvent& event) {
    wxSize client = GetClientSize();
    TWindow* window = kitWindow();
    int bar = window ? MenuBarHeight(*window) : 0;
    layOut(client, bar);
    Rect known = window ? window->GetCliRect() : Rect{};
    if (window && (known.width() != client.x || known.height() != client.y - bar))
        Resized(*window, {client.x, client.y - bar});
    event.Skip();
}

}  // namespace kx::kit::wx
