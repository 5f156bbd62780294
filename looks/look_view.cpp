/*
 * Builds a two-table view for look work, ColorW always and Fonts when asked, and tears it down in
 * close(), which the destructor also calls. The work area current at construction is kept so that
 * it can be selected again.
 */
#include "looks/look_view.h"

#include "foundation/settings.h"
#include "looks/colour_table.h"
#include "looks/font_rows.h"
#include "platform/db/engine.h"
#include "tables/views.h"

namespace kx::looks {

LookView::LookView(bool lWithFonts) : previousArea_(db::workspace().currentNumber()) {
    tables::VIEWBEGIN();
    tables::VIEWADD(kColorWTable, &colorAlias_, {std::string(kColorWTable)},
                    {.cPath = foundation::CPATHSTART()});
    if (lWithFonts)
        tables::VIEWADD(kFontsTable, &fontsAlias_, {std::string(kFontsTable)},
                        {.cPath = foundation::CPATHINFORME()});
    nView_ = tables::NOPENVIEW();
    // A view that failed to open is closed at once, so its aliases are cleared and the previous
    // area is current again before opened() is ever asked.
    if (!nView_) close();
}

LookView::~LookView() {
    close();
}

void LookView::close() {
    if (nView_) tables::RESTOREVIEW(nView_);
    nView_ = 0;
    colorAlias_.clear();
    fontsAlias_.clear();
    // This runs even when no view was opened, so a second close(), such as the destructor after an
    // explicit one, still selects the saved area.
    db::workspace().select(previousArea_);
}

}  // namespace kx::looks
