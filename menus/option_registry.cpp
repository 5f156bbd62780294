/*
 * Keeps one process-wide registry holding the last menu and its three slot tables, numbered 1 to
 * kRegistrySlots. A build fills a separate OptionTables through Record, and InstallOptions copies
 * it slot by slot into the registry. The query functions find a slot by option name and answer
 * from its item or its access character. LCHKMENU is the check option functions make first, and
 * CheckOption marks a slot's item as the option's window opens and closes, which LCHKMENU and
 * LFREEMENU read back.
 */
#include "menus/option_registry.h"

#include "foundation/late_calls.h"
#include "menus/menu_objects.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

// nAccessSet starts at 1 and is changed only through KX_NACCESO.
struct Registry {
    OptionTables tables;
    std::shared_ptr<kit::TMenu> menu;
    int nAccessSet = 1;
};

// Never destroyed: the menu it holds outlives the kit's handle tables at the program's end.
Registry& registry() {
    static Registry& r = *new Registry;
    return r;
}

std::string textAt(const Value& table, int nSlot) {
    // Slots outside the table and non-text values read as an empty string.
    if (nSlot < 1 || std::size_t(nSlot) > table.array().size()) return {};
    const Value& value = table.array().at(std::size_t(nSlot));
    return value.isString() ? value.string() : std::string();
}

void copyInto(Value& mine, const Value& from) {
    // Writes into the registry's own arrays element by element rather than replacing them, so
    // arrays handed out earlier by AGETMENU, AMNUNAMES and AMNUREADO see the new contents.
    for (std::size_t n = 1; n <= kRegistrySlots; ++n)
        mine.array().at(n) = from.array().at(n);
}

}  // namespace

OptionTables::OptionTables()
    : aItems(Value::newArray(kRegistrySlots)),
      aNames(Value::newArray(kRegistrySlots)),
      aAccess(Value::newArray(kRegistrySlots)) {}

void OptionTables::Record(std::size_t nSlot, std::shared_ptr<kit::TMenuItem> item,
                          std::optional<std::string> cName, std::optional<std::string> cAccess) {
    // Slot 0 and slots above 255 are dropped silently, so records after the 255th never reach the
    // registry.
    if (nSlot < 1 || nSlot > kRegistrySlots) return;
    // A null item, as for a hidden row, is stored too and replaces whatever the slot held.
    aItems.array().at(nSlot) = MenuItemObject(std::move(item));
    // A missing name or access leaves the slot empty, which textAt reads as "".
    aNames.array().at(nSlot) = cName ? Value::string(*cName) : Value();
    aAccess.array().at(nSlot) = cAccess ? Value::string(*cAccess) : Value();
}

Value AGETMENU() {
    return registry().tables.aItems;
}

Value AMNUNAMES() {
    return registry().tables.aNames;
}

Value AMNUREADO() {
    return registry().tables.aAccess;
}

std::shared_ptr<kit::TMenu> OGETMENU() {
    return registry().menu;
}

void InstallOptions(const OptionTables& tables, std::shared_ptr<kit::TMenu> menu) {
    Registry& r = registry();
    copyInto(r.tables.aItems, tables.aItems);
    copyInto(r.tables.aNames, tables.aNames);
    copyInto(r.tables.aAccess, tables.aAccess);
    r.menu = std::move(menu);
}

void EmptyOptions() {
    // The registry's menu is kept; only the three tables are reset from a fresh, empty
    // OptionTables.
    InstallOptions(OptionTables(), registry().menu);
}

int KX_NACCESO(std::optional<int> n) {
    // Example: KX_NACCESO(5) or KX_NACCESO(0) changes nothing and returns the stored set.
    if (n && *n >= 1 && *n <= 4) registry().nAccessSet = *n;
    return registry().nAccessSet;
}

int OptionSlot(std::string_view cOption) {
    // Only trailing blanks are removed for the exact pass. The prefix pass uses cOption as given,
    // so "CLI" finds "CLIENTES" when no slot is named "CLI", but "CLI " does not.
    const std::string_view exact = rt::rtrim(cOption);
    if (exact.empty()) return 0;
    const Value& names = registry().tables.aNames;
    for (std::size_t n = 1; n <= kRegistrySlots; ++n)
        if (textAt(names, int(n)) == exact) return int(n);
    for (std::size_t n = 1; n <= kRegistrySlots; ++n)
        if (textAt(names, int(n)).starts_with(cOption)) return int(n);
    return 0;
}

std::shared_ptr<kit::TMenuItem> OptionItem(int nSlot) {
    if (nSlot < 1 || std::size_t(nSlot) > kRegistrySlots) return nullptr;
    return MenuItemOf(registry().tables.aItems.array().at(std::size_t(nSlot)));
}

bool LCHKMENU(std::string_view cOption, int& nPos, const std::function<void()>& bEndWindow) {
    nPos = OptionSlot(cOption);
    if (nPos == 0) {
        tables::showAlert("No se ha localizado la opción "_cp + std::string(rt::alltrim(cOption)) +
                              " en las opciones válidas de menú."_cp,
                          " Atención"_cp);
        return false;
    }
    const std::shared_ptr<kit::TMenuItem> item = OptionItem(nPos);
    // A checked item means the option's window is open. It is ended through bEndWindow when one is
    // given, and the call is refused either way.
    if (item && item->lChecked) {
        if (bEndWindow) bEndWindow();
        return false;
    }
    // A hidden option (no item) is allowed by its access character.
    const std::string access = textAt(registry().tables.aAccess, nPos);
    // An item answers by its lActive, set at build time from CONTROL and the access character.
    if (item ? item->lActive : (access == "1" || access == "2")) return true;
    RefuseOption();
    return false;
}

void RefuseOption() {
    const Value name = foundation::callIfRegistered("CUSUARIO", {}, Value::string(""));
    tables::showInfo("Opción no accesible para el usuario "_cp +
                         (name.isString() ? name.string() : std::string()) + ".\n\r" +
                         "Consulte su mapa de accesos",
                     "Atención"_cp);
}

std::string CACCESOMENU(std::string_view cOption) {
    const int slot = OptionSlot(cOption);
    const std::string access = slot ? textAt(registry().tables.aAccess, slot) : std::string();
    // An unknown option and an empty access entry both read as "0".
    return access.empty() ? "0" : access;
}

bool LFREEMENU() {
    // Any checked item, that is any open option window, refuses the call.
    for (std::size_t n = 1; n <= kRegistrySlots; ++n) {
        const std::shared_ptr<kit::TMenuItem> item = OptionItem(int(n));
        if (!item || !item->lChecked) continue;
        tables::showStop("Esta opción es de trabajo único en el programa."_cp + "\n\r" +
                             "Cierre todas las opciones y vuelva a ejecutar",
                         "Opción exclusiva, acceso denegado"_cp);
        return false;
    }
    return true;
}

void CheckOption(int nSlot, bool lOn) {
    if (auto item = OptionItem(nSlot)) item->SetCheck(lOn);
}

}  // namespace kx::menus
