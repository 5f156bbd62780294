/*
 * Runs the updater's MAIN on installations built by mkinstall and checks what it calls, shows and
 * writes. recordSteps registers a recorder under every step's name, so a run lists its step calls.
 * expected() rebuilds the same list from planUpdate and stepArguments using the update state MAIN
 * leaves behind, so it must be called after MAIN. Other tests run the real steps, script the
 * headless dialog, spoil a company code, disturb the company list from inside a step, or hold a
 * lock on the version table. The destructor resets shared state and releases runtime variables so
 * runs do not leak into each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hooks.h"
#include "app/main_procedure.h"
#include "app/progress.h"
#include "app/update_plan.h"
#include "app/update_state.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "platform/rt/variables.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"
#include "tools/mkinstall/installation.h"

namespace kx::app {
namespace {

using rt::Value;

// One recorded or expected step call: the step's name and its arguments as text, compared field by
// field.
struct Call {
    std::string name;
    std::vector<std::string> args;  // texts as passed, numbers as digits
    bool operator==(const Call&) const = default;
};

// Strings pass through unchanged, numbers become their integer digits (2 becomes "2"), and any
// other kind becomes "?".
std::string asText(const Value& value) {
    if (value.isString()) return value.string();
    if (value.isNumber()) return std::to_string(value.asInteger());
    return "?";
}

// Lets gtest print a Call when a comparison fails, in the form NAME('a' 'b' ).
std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.name << "(";
    for (const std::string& arg : call.args)
        out << "'" << arg << "' ";
    return out << ")";
}

// An installation made by mkinstall, and the updater run on it with every step replaced by a recorder.
class UpdateDriver : public kxtest::TablesTest {
  protected:
    UpdateDriver() {
        // The engine and updater functions are registered first, so recordSteps can later register
        // recorders over the step names.
        db::registerEngineFunctions();
        registerUpdaterFunctions();
        // LLUMINA is set false; expected() likewise plans with false as planUpdate's second
        // argument.
        foundation::LLUMINA(false);
    }
    ~UpdateDriver() override {
        updateState() = UpdateState();
        rt::releaseAllVariables();
    }

    std::string install(Edition edition, const std::string& release, int companies = 2) {
        mkinstall::Options options;
        options.edition = edition;
        // std::get throws if stampOf gives no DataStamp for the release text, so only release
        // texts that stampOf turns into a stamp can be used.
        options.stamp = std::get<mkinstall::DataStamp>(mkinstall::stampOf(release));
        options.companies = companies;
        options.rows = 5;
        options.root = root / "inst";
        mkinstall::makeInstallation(options);
        return options.root.string();
    }

    // Every step name records its call (and what the action passed to it sees) instead of running.
    void recordSteps(std::function<void(const Call&)> onCall = {}) {
        // The loop covers every Step from 0 up to EraseVenciTemplate, so it relies on that being
        // the last enumerator; a step declared after it would not be recorded.
        for (int n = 0; n <= int(Step::EraseVenciTemplate); ++n) {
            const Step step = Step(n);
            // Each recorder is registered under the step's own name, captures the step and
            // callback by value, and returns an empty Value.
            rt::registerFunction(stepName(step), [this, step, onCall](rt::Args args) {
                Call call{std::string(stepName(step)), {}};
                for (const Value& arg : args)
                    call.args.push_back(asText(arg));
                calls.push_back(call);
                // The callback runs after the call is stored, so it already finds the call in
                // calls.
                if (onCall) onCall(call);
                return Value();
            });
        }
    }

    // What the plan says for these companies, with the arguments the driver must pass.
    std::vector<Call> expected(const std::string& cRoot, const std::vector<std::string>& codes) {
        // The plan is read from updateState(), which MAIN has filled with edition and
        // nReleaseDatos, so this must come after MAIN.
        const UpdatePlan plan = planUpdate(updateState(), false);
        std::vector<Call> out;
        // Before and after steps get an empty code and chart 0; per-company steps get their own
        // code and chart.
        auto add = [&](const std::vector<Step>& steps, const std::string& cod, int nPlan) {
            for (Step step : steps) {
                Call call{std::string(stepName(step)), {}};
                for (Arg arg : stepArguments(step)) {
                    switch (arg) {
                        case Arg::cRoot:
                            call.args.push_back(cRoot);
                            break;
                        case Arg::cAlias:
                            call.args.push_back("Empresa");
                            break;
                        // The folder is cRoot, then "\Emp", the code and a backslash: "/tmp/inst"
                        // and "001" give "/tmp/inst\Emp001\".
                        case Arg::cFolder:
                            call.args.push_back(cRoot + "\\Emp" + cod + "\\");
                            break;
                        case Arg::nPlan:
                            call.args.push_back(std::to_string(nPlan));
                            break;
                    }
                }
                out.push_back(call);
            }
        };
        add(plan.beforeCompanies, "", 0);
        // The sample companies use the charts 1, 2, ... in their order.
        for (std::size_t n = 0; n < codes.size(); ++n)
            add(plan.perCompany, codes[n], int(n) + 1);
        add(plan.afterCompanies, "", 0);
        return out;
    }

    std::vector<Call> calls;
    kxtest::ManualClock clock;
};

struct Case {
    Edition edition;
    const char* release;
    int nReleaseDatos;
};

TEST_F(UpdateDriver, RunsThePlansStepsInOrderWithTheirArgumentsForEveryEditionAndRelease) {
    std::vector<Case> cases;
    // Three editions, each with nine numbered stamps plus "other-year" and "unknown", give 33
    // cases.
    for (Edition edition : {Edition::Zenda, Edition::Mirtal, Edition::Lumina}) {
        for (int n = 1; n <= 9; ++n)
            cases.push_back({edition, nullptr, n});
        cases.push_back({edition, "other-year", 0});
        cases.push_back({edition, "unknown", 0});
    }
    for (const Case& c : cases) {
        // Numbered cases use release text "01" to "09"; the two named ones expect nReleaseDatos 0.
        const std::string release = c.release ? c.release : "0" + std::to_string(c.nReleaseDatos);
        SCOPED_TRACE(std::string(versionTableOf(c.edition)) + " " + release);
        // Each case starts from an empty installation folder and an empty call list.
        std::filesystem::remove_all(root / "inst");
        const std::string cRoot = install(c.edition, release);
        calls.clear();
        recordSteps();
        kx::kit::headless::ScopedHeadless headless;
        MAIN(cRoot);
        EXPECT_EQ(updateState().nReleaseDatos, c.nReleaseDatos);
        EXPECT_TRUE(updateState().lTerminado);
        // The default install has two companies, 001 and 002.
        EXPECT_EQ(calls, expected(cRoot, {"001", "002"}));
        // No work area may be left open after MAIN.
        EXPECT_TRUE(db::workspace().usedNumbers().empty());
    }
}

TEST_F(UpdateDriver, TheDialogShowsEachCompanyAndRefusesToCloseUntilTheUpdateHasFinished) {
    const std::string cRoot = install(Edition::Zenda, "09", 3);
    std::vector<std::string> seen;
    std::vector<std::string> partial;
    // The callback checks the dialog from inside each step, while MAIN is still working.
    recordSteps([&](const Call& call) {
        UpdateState& state = updateState();
        ASSERT_TRUE(state.oDlgIns && state.oMtrTotal && state.oMtrParcial);
        EXPECT_FALSE(state.oDlgIns->lEnded());
        // Only the first CopyBabeltra drives the partial meter: a total of 4 and five advances.
        if (call.name == "CopyBabeltra" && seen.empty()) {
            // A step moves the partial meter: the meter shows it and the state holds the same number.
            startPartialMeter("Copiando", 4);
            partial.push_back(state.oMtrParcial->Label());
            for (int row = 0; row < 5; ++row) {
                advancePartialMeter();
                // The fifth advance goes past the total, and the meter and the state must still
                // agree.
                EXPECT_EQ(state.oMtrParcial->nActual, state.nValParcial);
            }
            partial.push_back(state.oMtrParcial->Label());
        }
        if (call.name == "CopyBabeltra") {
            // Each copy records the total meter's text with its value and total, e.g.
            // "Actualizando empresa  001 1/4".
            seen.push_back(state.oMtrTotal->cText + " " + std::to_string(int(state.nValTotal)) + "/" +
                           std::to_string(int(state.oMtrTotal->nTotal)));
            // seen already holds this company's entry, so its size gives the expected code: the
            // first copy must find "001" in AEMPRESA.
            EXPECT_EQ(rt::variable("AEMPRESA").array().at(1).string(), "00" + std::to_string(seen.size()));
        }
    });
    kit::headless::Script script;
    // The script asks to close the dialog, and later sends Escape, each while the update is
    // working.
    script.Close().DuringWork().Key(0x1B /* VK_ESCAPE */).DuringWork();
    kit::headless::ScopedHeadless headless(std::move(script));
    MAIN(cRoot);

    // Four rows, one deleted: the meter counts the live companies and ends full.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Actualizando empresa  001 1/4", "Actualizando empresa  002 2/4",
                                        "Actualizando empresa  003 3/4"}));
    EXPECT_EQ(updateState().nValTotal, 4);
    EXPECT_EQ(partial, (std::vector<std::string>{"Copiando  0%", "Copiando  100%"}));
    // An empty script means both close requests were delivered; all three companies still ran, so
    // neither request closed the dialog.
    EXPECT_TRUE(headless->GetScript().Empty());  // both close requests came while it worked
    ASSERT_EQ(headless->Recordings().size(), 1u);
    const kit::headless::Recorded& dialog = headless->Recordings()[0];
    EXPECT_EQ(dialog.cResource, "DLGINS");
    // -1 marks controls without an id, matching the resource checked in the next test.
    EXPECT_EQ(dialog.aControlIds, (std::vector<int>{-1, 120, 160, -1, -1, 121}));
    EXPECT_NE(std::find(dialog.aTexts.begin(), dialog.aTexts.end(), rt::toCp1252("Proceso de Revisión")),
              dialog.aTexts.end());
    // MAIN clears oDlgIns once the dialog has ended.
    EXPECT_FALSE(updateState().oDlgIns);
}

TEST_F(UpdateDriver, TheDialogResourceHasTheFixedGeometry) {
    kit::headless::ScopedHeadless headless;
    auto dialog = kit::TDialog::New("dlgins");
    const kit::DialogTemplate& t = *dialog->Template();
    EXPECT_EQ((std::vector<int>{t.x, t.y, t.cx, t.cy}), (std::vector<int>{16, 13, 293, 85}));
    // Masking with all three styles and expecting two shows WS_POPUP and DS_MODALFRAME are set and
    // WS_CAPTION is not.
    EXPECT_EQ(t.nStyle & (kit::WS_CAPTION | kit::WS_POPUP | kit::DS_MODALFRAME),
              kit::WS_POPUP | kit::DS_MODALFRAME);
    EXPECT_EQ(t.cFaceName, "Arial");
    EXPECT_EQ(t.nPointSize, 8);
    std::vector<std::vector<int>> items;
    for (const kit::DialogItem& item : t.aItems)
        items.push_back({item.nId, item.x, item.y, item.cx, item.cy});
    // Each item is {id, x, y, cx, cy}; item 160 starts at -3,-3 and extends past the dialog's
    // width of 293.
    EXPECT_EQ(items, (std::vector<std::vector<int>>{{-1, 3, 37, 287, 17},
                                                    {120, 6, 41, 280, 9},
                                                    {160, -3, -3, 299, 22},
                                                    {-1, 3, 24, 285, 8},
                                                    {-1, 3, 59, 287, 17},
                                                    {121, 6, 63, 280, 9}}));
    // The fourth item carries the title text, compared after conversion to CP1252.
    EXPECT_EQ(t.aItems[3].cText, rt::toCp1252("Proceso de Revisión"));
}

TEST_F(UpdateDriver, ACompanyCodeThatLeavesTheInstallationSkipsThatCompanyWithAMessage) {
    const std::string cRoot = install(Edition::Zenda, "09");
    // The area opens on the first company row, whose COD becomes "..\".
    ASSERT_TRUE(db::useArea(true, cRoot + "/emp/Empresa.dbf", "Fix", false, false));
    db::fieldPut(db::fieldPos("COD"), Value::string("..\\"));
    db::workspace().closeCurrent();
    recordSteps();
    kit::headless::ScopedHeadless headless;
    MAIN(cRoot);
    std::vector<Call> want = expected(cRoot, {"001", "002"});
    // Dropping two calls relies on the per-company plan for Zenda 09 being exactly CopyBabeltra
    // and MODBABELTRA.
    want.erase(want.begin(), want.begin() + 2);  // company 001's copy and keys: its code is now "..\"
    EXPECT_EQ(calls, want);
    ASSERT_EQ(shown.size(), 1u);
    // The one message names the bad code.
    EXPECT_NE(shown[0].cText.find("..\\"), std::string::npos) << shown[0].cText;
}

TEST_F(UpdateDriver, AStepThatMovesOrClosesTheCompanyListNeitherRepeatsNorCrashes) {
    // Three companies, so closing the list on the second copy leaves company 003 unrun.
    const std::string cRoot = install(Edition::Zenda, "09", 3);
    int copies = 0;
    recordSteps([&](const Call& call) {
        if (call.name != "CopyBabeltra") return;
        if (++copies == 1) db::workspace().currentArea()->goBottom();  // moves the pointer
        if (copies == 2) db::workspace().closeCurrent();               // closes the list
    });
    kit::headless::ScopedHeadless headless;
    MAIN(cRoot);
    std::vector<std::string> names;
    // For copies, the second argument's last four characters identify the company: "...\Emp001\"
    // gives "001\".
    for (const Call& call : calls)
        names.push_back(call.name +
                        (call.name == "CopyBabeltra" ? call.args[1].substr(call.args[1].size() - 4) : ""));
    // Moving to the bottom after 001 does not skip 002. Closing the list after 002 ends the
    // company loop without running 003, and the after-company steps still run.
    EXPECT_EQ(names, (std::vector<std::string>{"CopyBabeltra001\\", "MODBABELTRA", "CopyBabeltra002\\",
                                               "MODBABELTRA", "StampVersion", "EraseColumnasTemplate",
                                               "EraseVenciTemplate"}));
    EXPECT_TRUE(updateState().lTerminado);
}

// The version table's first row as dbfread reads it.
std::string versionRow(const std::filesystem::path& table) {
    // Prints VERSION, FECHA, RELEASE and CPATHACT of the first row, separated by spaces, through
    // Python's dbfread.
    return kxtest::runPython("import dbfread\nr = next(iter(dbfread.DBF('" + table.string() +
                             "')))\nprint(r['VERSION'], r['FECHA'], r['RELEASE'], r['CPATHACT'])\n");
}

TEST_F(UpdateDriver, StampsCopiesBabeltraErasesTheTemplatesAndASecondRunDoesOnlyThatAndAddsTheKeys) {
    // This first run has no recorders, so the real steps run.
    const std::string cRoot = install(Edition::Zenda, "03");
    const std::filesystem::path inst = root / "inst";
    const std::string before = versionRow(inst / "emp" / "VersionZ.dbf");
    // Bytes written as company 001's old babeltra.cdx, which must not survive the copy.
    kxtest::writeBytes(inst / "Emp001" / "babeltra.cdx", {1, 2, 3});  // a stale index of the old table
    {
        kit::headless::ScopedHeadless headless;
        MAIN(cRoot);
    }
    // FECHA and RELEASE become 2011-06-15 and 09 while the fields around them stay; e.g. "V
    // 2011-02-01 03 P" would become "V 2011-06-15 09 P".
    EXPECT_EQ(
        versionRow(inst / "emp" / "VersionZ.dbf"),
        before.substr(0, before.find(" 2011-")) + " 2011-06-15 09 " + before.substr(before.find(" 03 ") + 4));
    for (const char* company : {"Emp001", "Emp002"}) {
        EXPECT_EQ(kxtest::readBytes(inst / company / "babeltra.dbf"),
                  kxtest::readBytes(inst / "emp" / "babeltra.dbf"));
        // The stale index went with the old table: the template's own index replaced it.
        EXPECT_EQ(kxtest::readBytes(inst / company / "babeltra.cdx"),
                  kxtest::readBytes(inst / "emp" / "babeltra.cdx"));
    }
    for (const char* erased : {"columnas.dbf", "columnas.cdx", "venci.dbf"}) {
        EXPECT_FALSE(std::filesystem::exists(inst / "tmp" / erased)) << erased;
    }

    // On the second run the table already reads 09, so only the release 09 plan runs, now under
    // recorders.
    recordSteps();
    kit::headless::ScopedHeadless headless;
    MAIN(cRoot);
    EXPECT_EQ(updateState().nReleaseDatos, 9);
    std::vector<std::string> names;
    for (const Call& call : calls)
        names.push_back(call.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"CopyBabeltra", "MODBABELTRA", "CopyBabeltra", "MODBABELTRA",
                                        "StampVersion", "EraseColumnasTemplate", "EraseVenciTemplate"}));
}

TEST_F(UpdateDriver, TheSmallestEditionKeepsItsVenciTemplateAndALockedVersionTableIsNotStamped) {
    const std::string cRoot = install(Edition::Lumina, "09");
    const std::filesystem::path inst = root / "inst";
    // Copying Empresa.dbf's bytes to tmp/venci.dbf gives the run a venci template it could erase.
    kxtest::writeBytes(inst / "tmp" / "venci.dbf", kxtest::readBytes(inst / "emp" / "Empresa.dbf"));
    const auto before = kxtest::readBytes(inst / "emp" / "VersionL.dbf");
    // Another open holds the version table's first row while the stamp wants it.
    ASSERT_TRUE(db::useArea(true, (inst / "emp" / "VersionL.dbf").string(), "Holder", true, false));
    ASSERT_TRUE(db::workspace().currentArea()->lockRecord(1));
    {
        kit::headless::ScopedHeadless headless;
        MAIN(cRoot);
    }
    // The version table's bytes are unchanged, so the stamp was not written while the row was
    // locked.
    EXPECT_EQ(kxtest::readBytes(inst / "emp" / "VersionL.dbf"), before);
    // The Lumina plan has no EraseVenciTemplate, so the venci template stays while the columnas
    // template is still erased.
    EXPECT_TRUE(std::filesystem::exists(inst / "tmp" / "venci.dbf"));
    EXPECT_FALSE(std::filesystem::exists(inst / "tmp" / "columnas.dbf"));
    ASSERT_EQ(shown.size(), 1u);  // the lock's message
}

}  // namespace
}  // namespace kx::app
