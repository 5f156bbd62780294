/*
 * Builds the Window, Help and online submenus into a MenuAssembly. Every item goes through
 * builtinItem, which adds the item and records it in the assembly's next built-in slot; named
 * items also record that name with access "2". Window items act on the MDI frame that owns the
 * bar, found each time an item runs. Help and online items compile a stored expression and are
 * disabled when it fails. WLCLOSEALLLISTINGWINDOWS ends the host's listing windows and then closes
 * every MDI child.
 */
#include "menus/builtin_menus.h"

#include <functional>

#include "host/hooks.h"
#include "menus/menu_assembly.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

// The access code recorded with every named built-in item.
constexpr const char* kFullAccess = "2";

kit::TMdiFrame* ownerFrame(kit::TMenu* bar) {
    // A null bar, or an owner that is not an MDI frame, gives null, so frame actions do nothing.
    return bar ? dynamic_cast<kit::TMdiFrame*>(bar->oWnd) : nullptr;
}

// An item of a built-in submenu in its slot; with a name, the name and full access are recorded.
void builtinItem(MenuAssembly& menu, const std::string& cPrompt, kit::MenuItemSpec desc,
                 std::optional<std::string> cName) {
    auto item = menu.Item(cPrompt, std::move(desc));
    // The item is created first and then recorded. Unnamed items are recorded with no name and no
    // access.
    menu.Tables().Record(menu.NextBuiltinSlot(), item, cName,
                         cName ? std::optional<std::string>(kFullAccess) : std::nullopt);
}

// The description of an item whose action is a stored expression; disabled when it does not compile.
kit::MenuItemSpec calling(const std::string& cMsg, const std::string& cAction, int nHelpId,
                          const std::string& cPicture = {}) {
    kit::MenuItemSpec desc{.cMsg = cMsg, .nHelpId = nHelpId};
    SetPicture(desc, cPicture);
    // Their functions belong to libraries a program may leave out: disabled without a word.
    if (auto block = MenuAssembly::CompileAction(cAction, "")) {
        desc.bAction = MenuAssembly::Runs(*block);
    } else {
        desc.lActive = false;
    }
    return desc;
}

}  // namespace

void AddWindowMenu(MenuAssembly& menu) {
    kit::TMenu* bar = menu.Bar();
    // onFrame defers the frame lookup until the item runs rather than doing it when the menu is
    // built.
    auto onFrame = [bar](std::function<void(kit::TMdiFrame&)> act) {
        return [bar, act = std::move(act)] {
            if (kit::TMdiFrame* frame = ownerFrame(bar)) act(*frame);
        };
    };
    struct WindowItem {
        const char* cPrompt;
        const char* cMsg;
        std::function<void(kit::TMdiFrame&)> act;
        int nHelpId;
        const char* cName;
    };
    // Tile(false) arranges the windows vertically and Tile(true) horizontally.
    const WindowItem items[] = {
        {"&1. Mosaico vertical", "Organizar las ventanas verticalmente",
         [](kit::TMdiFrame& f) { f.Tile(false); }, 910000000, "Mosaico Vertical"},
        {"&2. Mosaico horizontal", "Organizar las ventanas horizontalmente",
         [](kit::TMdiFrame& f) { f.Tile(true); }, 920000000, "Mosaico Horizontal"},
        {"&3. Cascada", "Organizar las ventanas en cascada", [](kit::TMdiFrame& f) { f.Cascade(); },
         930000000, "Cascada"},
        {"&4. Siguiente ventana", "Mostrar la siguiente ventana", [](kit::TMdiFrame& f) { f.NextWindow(); },
         940000000, "Siguiente Ventana"},
        {"&5. Ordenar iconos", "Ordenar las ventanas minimizadas",
         [](kit::TMdiFrame& f) { f.ArrangeIcons(); }, 950000000, "Ordenar Iconos"},
        {"&6. Minimizar todas", "Minimizar las ventanas abiertas", [](kit::TMdiFrame& f) { f.IconizeAll(); },
         960000000, "Minimizar todas"},
    };
    menu.Submenu("&Ventana", "Ventanas MDI");
    for (const WindowItem& w : items)
        builtinItem(menu, w.cPrompt, {.cMsg = w.cMsg, .bAction = onFrame(w.act), .nHelpId = w.nHelpId},
                    w.cName);
    // "Cerrar todas" is outside the table because its action takes the bar, not a frame.
    builtinItem(menu, "&7. Cerrar todas",
                {.cMsg = "Cerrar todas las ventanas abiertas",
                 .bAction = [bar] { WLCLOSEALLLISTINGWINDOWS(bar); },
                 .nHelpId = 970000000},
                "Cerrar todas");
    menu.EndMenu();
}

void AddHelpMenu(MenuAssembly& menu) {
    struct HelpItem {
        const char* cPrompt;
        const char* cMsg;
        const char* cAction;
        const char* cPicture;
        int nHelpId;
        bool lSeparatorAfter;
    };
    const HelpItem items[] = {
        {"&1. Contenido...", "Muestra los contenidos de la ayuda", "HELPINDEX()", "", 999000017, false},
        {"&2. Buscar...", "Localizar un tema de ayuda específico", "HELPSEARCH()", "", 999000018, true},
        {"&3. Documentación adicional", "Documentación de última hora no impresa", "DOCADICIONAL()",
         "DocAdic", 999000016, true},
        {"&4. Centro de Soluciones", "Centro de soluciones", "CENTRODESOLUCIONES()", "Solucion", 0, true},
        {"&5. Acerca de...", "Muestra información acerca del programa, número de versión y copyright",
         "ACERCADE()", "Acerca", 999000015, false},
        {"&6. Sabías que...", "Información útil del producto", "SABIASQUE(GETFILESBQ(), .T.)", "Sabias", 0,
         false},
    };
    menu.Submenu("A&yuda", "Para obtener ayuda, pulse F1");
    for (const HelpItem& h : items) {
        // The prompts and messages contain accented letters, so they are converted to
        // Windows-1252. The action expressions are plain ASCII and are passed unchanged.
        builtinItem(menu, rt::toCp1252(h.cPrompt),
                    calling(rt::toCp1252(h.cMsg), h.cAction, h.nHelpId, h.cPicture), std::nullopt);
        // Separators follow "Buscar", "Documentación adicional" and "Centro de Soluciones".
        if (h.lSeparatorAfter) menu.Separator();
    }
    menu.EndMenu();
}

void AddOnlineMenu(MenuAssembly& menu) {
    menu.Submenu("Nuvial &on-line", "Nuvial on-line");
    builtinItem(menu, "&1. Registrarse en Nuvial on-line",
                calling("Registrarse como usuario de Nuvial on-line", "NUVIAL_LANZAREGISTRO()", 910000000),
                "Alta en Nuvial on-line");
    menu.Separator();
    builtinItem(menu, "&2. Buscador de Nuvial on-line",
                calling("Buscar en Nuvial on-line", "NUVIAL_LANZABUSCADOR()", 910000000),
                "Buscador en Nuvial on-line");
    menu.EndMenu();
}

void WLCLOSEALLLISTINGWINDOWS(kit::TMenu* oMenu) {
    int nPos = 0;
    // When the option is refused, nothing is closed at all, not even the MDI children.
    if (!LCHKMENU("Cerrar todas", nPos)) return;
    Value windows = host::hooks().WL_AWLIST();
    if (windows.isArray()) {
        // Entries that are not objects, or whose OWNDL is not an object, are skipped. Only windows
        // whose trimmed, upper-cased class name is "TWINOWN" are ended.
        for (Value& entry : windows.array().items()) {
            if (!entry.isObject()) continue;
            Value window = rt::send(entry, "OWNDL");
            if (!window.isObject()) continue;
            const Value cls = rt::send(window, "CLASSNAME");
            if (cls.isString() && rt::upper(rt::alltrim(cls.text())) == "TWINOWN") rt::send(window, "END");
        }
    }
    // Pending messages are processed between ending the listing windows and closing the frame's
    // children.
    kit::SysRefresh();
    if (kit::TMdiFrame* frame = ownerFrame(oMenu)) frame->CloseAll();
}

}  // namespace kx::menus
