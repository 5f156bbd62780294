/*
 * Writes the menu-table menu and the option registry as plain text for --dump-menu. The menu comes
 * first as an indented tree. The registry follows as one tab-separated line per slot that has an
 * item or a name, giving its name, access string, and enabled and checked flags.
 */
#include "host/kxdemo/menu_dump.h"

#include <string>

#include "menus/option_registry.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/rt/array.h"
#include "platform/rt/text.h"

namespace kx::kxdemo {
namespace {

void dumpLevel(std::ostream& out, const kit::TMenu& menu, int nLevel) {
    for (const auto& item : menu.aItems) {
        // Two spaces per level; top-level items are called at level 1, so they are indented by
        // two.
        out << std::string(std::size_t(nLevel) * 2, ' ');
        if (item->lSeparator) {
            out << "-\n";
            continue;
        }
        // For example, an inactive checked item prints as its prompt followed by " [grey]
        // [checked]".
        out << rt::toUtf8(item->cPrompt) << (item->lActive ? "" : " [grey]")
            << (item->lChecked ? " [checked]" : "") << "\n";
        if (item->oSubMenu) dumpLevel(out, *item->oSubMenu, nLevel + 1);
    }
}

std::string textOf(const rt::Value& value) {
    return value.isString() ? rt::toUtf8(value.text()) : "";
}

}  // namespace

void DumpMenu(std::ostream& out) {
    out << "menu:\n";
    if (auto menu = menus::OGETMENU()) dumpLevel(out, *menu, 1);
    out << "registry: slot\tname\taccess\tenabled\tchecked\n";
    const rt::Value names = menus::AMNUNAMES();
    const rt::Value access = menus::AMNUREADO();
    // Slots run from 1 to kRegistrySlots, and the same numbers index both the names and access
    // arrays.
    for (std::size_t slot = 1; slot <= menus::kRegistrySlots; ++slot) {
        auto item = menus::OptionItem(int(slot));
        const rt::Value& name = names.array().at(slot);
        // A slot with neither item nor name is skipped; a name without an item prints "-" for both
        // flags.
        if (!item && name.isNil()) continue;
        out << slot << "\t" << textOf(name) << "\t" << textOf(access.array().at(slot)) << "\t"
            << (item ? (item->lActive ? "T" : "F") : "-") << "\t"
            << (item ? (item->lChecked ? "T" : "F") : "-") << "\n";
    }
}

}  // namespace kx::kxdemo
