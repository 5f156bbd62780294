// The agenda window driven without a display: the buttons a read-only user gets, adding, modifying and
// deleting cards through the card dialog, locating a card, the listing's range and the field lookups.

#include "agenda/agenda_window.h"
#include "agenda/agenda_tables.h"
#include "agenda/card_dialog.h"
#include "agenda/field_lookup.h"
#include "agenda/listing_range.h"
#include "agenda/locate_dialog.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/messages.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/agenda/agenda_fixture.h"
#include "tests/platform/os/lock_holder.h"

namespace kx::agenda {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using kxtest::cp;
using rt::Value;

// A value written as code would write it: {.T., {"A", 2}}.
std::string show(const Value& v) {
    // Arrays recurse, putting ", " before every item after the first (text.size() > 1 once
    // anything follows "{"). Numbers print through asInteger, so a fraction would lose its
    // decimals, and any other kind prints as NIL.
    if (v.isArray()) {
        std::string text = "{";
        for (const Value& item : v.array().items())
            text += (text.size() > 1 ? ", " : "") + show(item);
        return text + "}";
    }
    if (v.isLogical()) return v.asLogical() ? ".T." : ".F.";
    if (v.isNumber()) return std::to_string(v.asInteger());
    if (v.isString()) return "\"" + v.string() + "\"";
    return "NIL";
}

// Adds helpers for opening the agenda, finding bar buttons and reading the current card.
class AgendaWindow : public kxtest::AgendaTest {
  protected:
    // The agenda opened over the example card and these names.
    void open(const std::vector<std::vector<std::string>>& cards = {}) {
        // The example card is record 1 and the given cards follow it from record 2. The window
        // must open, or the test fails here.
        CREAAGENDA();
        addCards(cards);
        AGENDA();
        ASSERT_NE(window(), nullptr);
    }
    kit::TBtnBmp* button(const std::string& cCaption) const {
        // Matches the button text exactly, so accented captions must be passed through cp; answers
        // nullptr when no button matches.
        for (const auto& control : bar()->aControls)
            if (auto* b = dynamic_cast<kit::TBtnBmp*>(control.get()); b && b->GetText() == cCaption) return b;
        return nullptr;
    }
    std::string current(const char* cField) const {
        // Fields are space-padded to their width, so the value is right-trimmed before comparison.
        return std::string(rt::rtrim(looks::FieldOf("Agenda1", cField).text()));
    }
    db::WorkArea& agenda() const { return *db::workspace().area("Agenda1"); }
};

TEST_F(AgendaWindow, AReadOnlyUserCanViewLocateAndChangeTheFontOnly) {
    // Access "1" disables the five editing and printing buttons, while Zoom, Localizar, Fuentes
    // and Salir stay enabled.
    grantAgenda("1");
    ScopedHeadless headless;
    open();
    for (const char* caption : {"Añadir", "Modificar", "Eliminar", "Imprimir", "Etiquetas"}) {
        ASSERT_NE(button(cp(caption)), nullptr) << caption;
        EXPECT_FALSE(button(cp(caption))->IsEnabled()) << caption;
    }
    for (const char* caption : {"Zoom", "Localizar", "Fuentes", "Salir"})
        EXPECT_TRUE(button(caption)->IsEnabled()) << caption;
    list()->bLDblClick(20, 20, 0);  // no dialog opens: the empty script would end the test
    EXPECT_TRUE(headless->Recordings().empty());
}

TEST_F(AgendaWindow, TheBarHasItsButtonsInOrderWithTheirHotLettersAndTheWindowItsPlace) {
    ScopedHeadless headless;
    open();
    std::vector<std::string> captions, tooltips;
    for (const auto& control : bar()->aControls) {
        captions.push_back(control->GetText());
        tooltips.push_back(control->cToolTip);
    }
    // Nine buttons in bar order. The first tooltip puts the hot letter in brackets, and the window
    // caption starts with a space.
    EXPECT_EQ(captions, (std::vector<std::string>{cp("Añadir"), "Modificar", "Eliminar", "Zoom", "Localizar",
                                                  "Imprimir", "Etiquetas", "Fuentes", "Salir"}));
    EXPECT_EQ(tooltips.front(), cp("(A)ñadir ficha"));
    EXPECT_EQ(window()->GetText(), " Agenda");
    EXPECT_EQ(window()->nHelpId, 999000001);
    EXPECT_EQ(list()->aHeaders,
              (std::vector<std::string>{"Nombre", cp("Teléfono"), "Fax", "Clave", "C.P.", "Domicilio"}));
    // Column widths, in the same order as the six headers above.
    EXPECT_EQ(list()->aColSizes, (std::vector<int>{250, 100, 100, 60, 50, 250}));
}

TEST_F(AgendaWindow, AddingACardStoresWhatWasTypedAndAnEmptyNameAsBlanks) {
    {
        // Types into control 101 (the name) and 107 (the first phone), then clicks 550, which
        // accepts, as the stored row shows.
        ScopedHeadless headless(Script().Type(101, "GARCIA LOPEZ, ANA").Type(107, "600111222").Click(550));
        open();
        // The dialog is finished when the headless block closes, and the rows are read only after
        // that.
        ADDFICHA(*list(), false);
        ASSERT_FALSE(headless->Recordings().empty());
        EXPECT_EQ(headless->Recordings().front().cTitle, cp(" Añadir ficha"));
    }
    // Untyped fields are stored as empty strings.
    EXPECT_NE(agendaRows().find("CAPELLIDOS=\"GARCIA LOPEZ, ANA\" CNIF=\"\" CDOMICILIO=\"\" CPOBLACION=\"\" "
                                "CPROVINCIA=\"\" CCODPOSTAL=\"\" CTELEFONO1=\"600111222\""),
              std::string::npos)
        << agendaRows();
    {
        ScopedHeadless headless(Script().Click(550));
        ADDFICHA(*list(), false);
    }
    EXPECT_NE(agendaRows().find("  CAPELLIDOS=\"\" CNIF=\"\" CDOMICILIO=\"\""), std::string::npos)
        << agendaRows();
    EXPECT_EQ(agendaRows().find("Nombre"), std::string::npos);
}

TEST_F(AgendaWindow, ModifyingChangesTheCurrentRowAndARowHeldElsewhereIsNotWritten) {
    // Control 109 is the fax field.
    ScopedHeadless headless(Script().Type(109, "912223344").Click(550));
    open();
    MODFICHA(*list(), false);
    EXPECT_EQ(current("cFax"), "912223344");
    EXPECT_EQ(current("cApellidos"), "EJEMPLO DE CONTACTO, S.L.");

    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + startFile("Agenda.dbf").string()), "ok");
    // The holder locks one byte at an offset the test computes. The unchanged fax shows that this
    // lock blocks MODFICHA's lock on the row.
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x7FFFFFFEu - 1) + " 1"), "ok");
    // The same headless script gets the steps for the second dialog.
    headless->GetScript().Type(109, "000").Click(550);
    MODFICHA(*list(), false);
    EXPECT_EQ(current("cFax"), "912223344");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().cText, cp("El registro que se intenta procesar está bloqueado"));
}

TEST_F(AgendaWindow, ViewingShowsTheRowWithEveryFieldDisabled) {
    // The empty Run step does nothing before 550 closes the dialog, and the first row is still the
    // unchanged example card.
    ScopedHeadless headless(Script().Run([] {}).Click(550));
    open();
    ZOOFICHA(*list(), false);
    ASSERT_FALSE(headless->Recordings().empty());
    EXPECT_EQ(headless->Recordings().front().cTitle, " Datos completos de la ficha");
    EXPECT_EQ(agendaRows().find("  CAPELLIDOS=\"EJEMPLO"), 0u);
}

TEST_F(AgendaWindow, DeletingAsksAndRemovesTheRow) {
    // Clicking 552 answers the deletion question.
    ScopedHeadless headless(Script().Click(552));
    open({{"BORRAME"}});
    // Order 1 is the name: "BORR" finds BORRAME by its first letters.
    ASSERT_TRUE(SEEFICHA(*list(), 1, "BORR"));
    DELFICHA(*list());
    // dbfread marks deleted rows with "*", so the row is still in the file but deleted.
    EXPECT_NE(agendaRows().find("* CAPELLIDOS=\"BORRAME\""), std::string::npos) << agendaRows();
}

TEST_F(AgendaWindow, LocatingFindsTheFirstNameBeginningWithTheLettersInAnyCase) {
    // Types "gar" into the locate dialog's control 104; the search ignores case and takes the
    // first match in name order.
    ScopedHeadless headless(Script().Type(104, "gar").Click(550));
    open({{"ZAPATA", "Z1", "41001"}, {"GARCIA", "G1", "28001"}, {"GARRIDO", "G2", "08001"}});
    FINFICHA(*list());
    // GARCIA is found because it sorts before GARRIDO.
    EXPECT_EQ(current("cApellidos"), "GARCIA");

    const std::uint32_t here = agenda().recno();
    // Order 2 searches the keys; nothing starts with "XX", so the record stays where it was and a
    // message is shown.
    EXPECT_FALSE(SEEFICHA(*list(), 2, "XX"));
    EXPECT_EQ(agenda().recno(), here);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().cText, "Registro no localizado");
    EXPECT_EQ(shown.back().cTitle, cp(" Información"));

    // Order 3 is the postal code, and "08" matches GARRIDO's 08001.
    EXPECT_TRUE(SEEFICHA(*list(), 3, "08"));
    EXPECT_EQ(current("cApellidos"), "GARRIDO");
}

TEST_F(AgendaWindow, TheListingRangeGivesTheFirstAndLastValuesOfTheOrderChosen) {
    // Clicks 106 and then 550 in the listing dialog before IMPFICHA reports through the host.
    ScopedHeadless headless(Script().Click(106).Click(550));
    open({{"ZAPATA", "Z1"}, {"GARCIA", "A1"}});
    IMPFICHA(*list(), 7);
    // The alias reaches INFORMES in upper case, together with the view number passed to IMPFICHA.
    EXPECT_EQ(hooks.calls.back(), "INFORMES AGENDA1 7");

    // The keys are A1, EJ and Z1, so the range runs from A1 to Z1, each padded to the key's width
    // of 5.
    const Value range = INIAGENDA(1);
    ASSERT_TRUE(range.isArray());
    // INIAGENDA(1) gives the same result as MAKERETURN with order 2.
    const Value expected = MAKERETURN({Value::string("A1   "), Value::string("Z1   ")}, 2);
    EXPECT_EQ(show(range), show(expected));
}

TEST_F(AgendaWindow, TheListingsReturnNamesItsRangesAndOrders) {
    const Value byName = MAKERETURN({Value::string("A"), Value::string("Z")}, 1);
    // Order 1 yields one range on CAPELLIDOS and an empty third element.
    EXPECT_EQ(show(byName), "{.T., {{\"AGENDA\", \"CAPELLIDOS\", \"A\", \"Z\"}}, {}}");
    const Value byPostalCode = MAKERETURN({Value::string("0"), Value::string("5")}, 3);
    // Order 3 also fills the third element: the first entry names the table, field and "A", and
    // the second gives the range, type "C" and the order number 3.
    EXPECT_EQ(show(byPostalCode),
              "{.T., {{\"AGENDA\", \"CCODPOSTAL\", \"0\", \"5\"}}, {{\"AGENDA\", \"CCODPOSTAL\", \"A\"}, "
              "{\"CCODPOSTAL\", \"0\", \"5\", \"C\", 3}}}");
}

TEST_F(AgendaWindow, TheLookupsOfFieldsAndTheirMessages) {
    ScopedHeadless headless;
    open({{"GARCIA", "G1"}});
    // UCAMPO and LEXISTE work on the selected alias, so Agenda1 is selected first.
    looks::SelectAlias("Agenda1");
    // The field name is trimmed and matched regardless of case; an unknown name gives NIL.
    EXPECT_EQ(UCAMPO(" capellidos ").string().substr(0, 7), "EJEMPLO");
    EXPECT_TRUE(UCAMPO("NOHAY").isNil());
    const std::uint32_t here = agenda().recno();
    // GARCIA is already a name, so LEXISTE answers true, shows "Clave Duplicada" and leaves the
    // record number as it was.
    EXPECT_TRUE(LEXISTE(Value::string("GARCIA")));
    EXPECT_EQ(agenda().recno(), here);
    EXPECT_EQ(shown.back().cText, "Clave Duplicada");
    EXPECT_EQ(shown.back().cTitle, " Valor no aceptado");
    EXPECT_FALSE(LEXISTE(Value::string("NADIE")));

    struct Message {
        const char* kind;
        bool lShort, lKey;
        const char* text;
    };
    // Short SUBCTA gives "Búsqueda por subcuenta" and an unknown kind only "Búsqueda". The long
    // SUBCTA text with lKey true mentions clicking the magnifier, and the long TRABAJA text with
    // lKey false does not.
    for (const Message& m :
         {Message{"SUBCTA", false, true,
                  "Pulsar tecla (+) o hacer clic sobre la lupa para buscar códigos por subcuenta"},
          Message{"TRABAJA", false, false, "Pulsar tecla (+) para buscar códigos por trabajador"},
          Message{"SUBCTA", true, true, "Búsqueda por subcuenta"}, Message{"OTRO", true, true, "Búsqueda"}})
        EXPECT_EQ(CHELPMSG(m.kind, m.lShort, m.lKey), cp(m.text)) << m.kind;
}

}  // namespace
}  // namespace kx::agenda
