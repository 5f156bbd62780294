/*
 * Builds the Pango objects the kit measures and draws text with: one font map made on first use at
 * 96 dots per inch, one measuring context shared by every caller, and a new drawing context for
 * each Cairo target. Both kinds of context get their options from applyOptions, so a string gets
 * the same widths whether it is measured or drawn.
 */
#include "platform/kit/pango_context.h"

namespace kx::kit {
namespace {

// Metric hinting and glyph-position rounding are both turned off, so glyph advances stay
// fractional and do not change with the surface the text lands on.
void applyOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

}  // namespace

PangoFontMap* KitFontMap() {
    static PangoFontMap* map = [] {
        PangoFontMap* m = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m), 96.0);
        return m;
    }();
    return map;
}

PangoContext* MeasureContext() {
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(KitFontMap());
        applyOptions(c);
        return c;
    }();
    return context;
}

PangoContext* NewDrawContext(cairo_t* cr) {
    PangoContext* context = pango_font_map_create_context(KitFontMap());
    applyOptions(context);
    // This copies the target's transformation and surface options into the new context, on top of
    // the kit's options.
    pango_cairo_update_context(cr, context);
    return context;
}

}  // namespace kx::kit
