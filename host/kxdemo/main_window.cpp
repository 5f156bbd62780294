/*
 * Keeps kxdemo's single MDI frame in a file-level shared pointer and builds it with a fixed menu,
 * a button bar and a message bar showing the user and the work date. Items and buttons carry only
 * a function name and look it up in the runtime registry at each click. RunMainWindow shows the
 * frame and hands the start action to a one-shot timer. ShowUserInMainWindow, ShowMenu and
 * PaintMainWindow change the frame afterwards and do nothing without it. ForgetMainWindow releases
 * it.
 */
#include "host/kxdemo/main_window.h"

#include <memory>

#include "foundation/work_date.h"
#include "host/hooks.h"
#include "menus/menu_objects.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/kit/timer.h"
#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace kx::kxdemo {
namespace {

using namespace rt::literals;

// The only owner of the main frame; MainWindow hands out its raw pointer.
std::shared_ptr<kit::TMdiFrame> frame;

// For example, code "ADM" with a work date set gives "Usuario: ADM    Fecha de trabajo: " and then
// the date. An empty code shows "-", and no work date leaves the end blank.
std::string userLine(const std::string& cCode) {
    std::optional<std::int32_t> date = foundation::DSETDATE();
    return "Usuario: " + (cCode.empty() ? std::string("-") : cCode) +
           "    Fecha de trabajo: " + (date ? rt::dtoc(*date) : std::string());
}

// An item that calls a function by its name, as an item of a menu table does.
kit::Action calls(std::string cFunction) {
    // The name is moved into the closure and looked up only when the item runs, with no arguments.
    return [cFunction = std::move(cFunction)] { rt::callFunction(cFunction, {}); };
}

std::shared_ptr<kit::TMenu> fixedMenu() {
    kit::MenuBuilder menu;
    menu.Begin();
    menu.Item("&Archivo");
    menu.Begin();
    menu.Item("&Listado de ejemplo",
              {.cMsg = "Lista las empresas de la instalación"_cp, .bAction = calls("KXDEMO_LISTADO")});
    menu.Item("&Configurar impresora",
              {.cMsg = "Elige la impresora y el papel", .bAction = calls("KXDEMO_IMPRESORA")});
    menu.Item("C&olores", {.bAction = calls("COLORES")});
    menu.Item("&Entorno", {.bAction = calls("ENTORNO")});
    menu.Separator();
    menu.Item("&Salir", {.cMsg = "Termina kxdemo", .bAction = calls("KXDEMO_SALIR")});
    menu.End();
    menu.Item("&Ventana");
    menu.Begin();
    menu.Item("&Mosaico", {.bAction = calls("KXDEMO_MOSAICO")});
    menu.Item("&Cascada", {.bAction = calls("KXDEMO_CASCADA")});
    menu.Item("&Siguiente", {.bAction = calls("KXDEMO_SIGUIENTE")});
    menu.Item("Cerrar &todas", {.bAction = calls("KXDEMO_CERRARTODAS")});
    menu.End();
    menu.Item("&Demostración"_cp);
    menu.Begin();
    menu.Item("&Mensajes externos", {.cMsg = "Los mensajes que otros programas envían a kxdemo"_cp,
                                     .bAction = calls("KXDEMO_MENSAJES")});
    menu.Item("&Ganchos", {.cMsg = "Cada gancho del anfitrión y quién lo contesta"_cp,
                           .bAction = calls("KXDEMO_GANCHOS")});
    menu.End();
    // This End closes the top level and returns the built menu.
    return menu.End();
}

// The bar's buttons, made as the library's windows make theirs.
void fillBar(kit::TBar& bar) {
    struct Button {
        const char* cBitmap;
        const char* cToolTip;
        const char* cFunction;
        bool lGroup;
    };
    // Each button hands the hook both a callable action and the same call as text in cAction, for
    // example "KXDEMO_LISTADO()".
    for (const Button& b : {Button{"DEMO_LISTADO", "Listado de ejemplo", "KXDEMO_LISTADO", false},
                            Button{"DEMO_IMPRESORA", "Configurar impresora", "KXDEMO_IMPRESORA", false},
                            Button{"DEMO_MENSAJES", "Mensajes externos", "KXDEMO_MENSAJES", true},
                            Button{"DEMO_GANCHOS", "Ganchos", "KXDEMO_GANCHOS", false},
                            Button{"DEMO_SALIR", "Salir", "KXDEMO_SALIR", true}})
        host::hooks().NEWBAR2010({.cBitmap = b.cBitmap,
                                  .cToolTip = b.cToolTip,
                                  .bAction = calls(b.cFunction),
                                  .lGroup = b.lGroup,
                                  .oBar = &bar,
                                  .cAction = std::string(b.cFunction) + "()"});
}

}  // namespace

kit::TMdiFrame& MakeMainWindow() {
    frame = std::make_shared<kit::TMdiFrame>();
    frame->New(30, 30, 30 + 600, 30 + 860, "kxdemo", fixedMenu());
    auto bar = std::make_shared<kit::TBar>();
    bar->New(frame.get());
    fillBar(*bar);
    // The message bar starts with the current user's line; ShowUserInMainWindow replaces it later.
    std::make_shared<kit::TMsgBar>()->New(frame.get(), userLine(host::UserCode()));
    frame->Resize();
    // From here on, the host knows the frame as its main window.
    host::SetMainWindow(frame.get());
    return *frame;
}

kit::TMdiFrame* MainWindow() {
    return frame.get();
}

void RunMainWindow(kit::Action bStart, kit::Predicate bCanClose) {
    // The start runs from the loop, once the window is shown and its activation is over.
    auto start = kit::TTimer::New(0, nullptr);
    kit::TTimer* self = start.get();
    start->bAction = [self, bStart = std::move(bStart)] {
        self->End();
        bStart();
    };
    start->Activate();
    // The timer armed above fires from inside this activation, and bCanClose guards every close
    // request.
    frame->Activate("NORMAL", {.bValid = std::move(bCanClose)});
}

void ShowUserInMainWindow(const std::string& cCode) {
    if (!frame || !frame->oMsgBar) return;
    frame->oMsgBar->cMsgDef = userLine(cCode);
    frame->oMsgBar->SetMsg("");
}

void ShowMenu(const rt::Value& oMenu) {
    std::shared_ptr<kit::TMenu> menu = menus::MenuOf(oMenu);
    // An empty menu, or a missing frame or menu object, leaves the fixed menu in place.
    if (!frame || !menu || menu->aItems.empty()) return;
    frame->SetMenu(menu);
}

void PaintMainWindow(kit::Colour nColour) {
    // Only the background changes; the client's current text colour is passed back unchanged.
    if (frame) frame->oWndClient()->SetColor(frame->oWndClient()->nClrText, nColour);
}

void ForgetMainWindow() {
    // The host forgets the frame before the pointer is dropped, so it holds no pointer to a freed
    // frame.
    host::SetMainWindow(nullptr);
    frame.reset();
}

}  // namespace kx::kxdemo
