#include "platform/kit/backend/wx/kit_frame.h"

#include <cairo.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>

#include <cmath>

#include "platform/kit/backend/wx/image_conversion.h"
#include "platform/kit/backend/wx/virtual_keys.h"
#include "platform/kit/canvas.h"
#include "platform/kit/input.h"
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
      surface_(
          new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    surface_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    surface_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { onPaint(); });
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
    SetClientSize(client.width(), client.height());
    surface_->SetSize(0, 0, client.width(), client.height());
    Move(window.nLeft, window.nTop);
    Enable(window.IsEnabled());
}

void KitFrame::onPaint() {
    wxPaintDC dc(surface_);
    TWindow* window = kitWindow();
    if (!window) return;
    Rect client = window->GetCliRect();
    if (client.width() <= 0 || client.height() <= 0) return;
    // On a scaled (high-density) display the kit draws at the display's density, in its own coordinates.
    double scale = surface_->GetContentScaleFactor();
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(client.width() * scale)),
                                   static_cast<int>(std::lround(client.height() * scale)));
    cairo_t* cr = cairo_create(image);
    cairo_scale(cr, scale, scale);
    {
        Canvas canvas(cr);
        PaintClient(*window, canvas, client);
    }
    cairo_destroy(cr);
    dc.DrawBitmap(wxBitmap(ToWxImage(image), -1, scale), 0, 0);
    if (shown_) cairo_surface_destroy(shown_);
    shown_ = image;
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
    unsigned message = 0;
    auto type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
        message = WM_LBUTTONDOWN;
    else if (type == wxEVT_LEFT_UP)
        message = WM_LBUTTONUP;
    else if (type == wxEVT_LEFT_DCLICK)
        message = WM_LBUTTONDBLCLK;
    else if (type == wxEVT_RIGHT_DOWN)
        message = WM_RBUTTONDOWN;
    else if (type == wxEVT_RIGHT_UP)
        message = WM_RBUTTONUP;
    else if (type == wxEVT_MIDDLE_DOWN)
        message = WM_MBUTTONDOWN;
    else if (type == wxEVT_MIDDLE_UP)
        message = WM_MBUTTONUP;
    else
        message = WM_MOUSEMOVE;
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN) surface_->SetFocus();
    MouseInput(*window, message, {event.GetX(), event.GetY()}, keyFlags(event));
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
    KeyInput(*window, WM_KEYDOWN, key);
    event.Skip();  // lets wx make the WM_CHAR
}

void KitFrame::onKeyUp(wxKeyEvent& event) {
    TWindow* window = kitWindow();
    unsigned key = VirtualKey(event.GetKeyCode());
    if (window && key != 0) KeyInput(*window, WM_KEYUP, key);
}

void KitFrame::onChar(wxKeyEvent& event) {
    TWindow* window = kitWindow();
    wxChar unicode = event.GetUnicodeKey();
    if (!window || unicode == WXK_NONE) return;
    // Keys that Windows turns into control characters (Enter, Tab, Escape, Backspace) arrive here as such.
    std::string text = rt::toCp1252(wxString(unicode).ToStdString(wxConvUTF8));
    if (text.size() == 1) KeyInput(*window, WM_CHAR, static_cast<unsigned char>(text[0]));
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
    surface_->SetSize(0, 0, client.x, client.y);
    TWindow* window = kitWindow();
    Rect known = window ? window->GetCliRect() : Rect{};
    if (window && (known.width() != client.x || known.height() != client.y))
        Resized(*window, {client.x, client.y});
    event.Skip();
}

}  // namespace kx::kit::wx
