/*
 * Checks the functions that registerUpdaterFunctions makes callable by name through the runtime
 * registry: fixed answers for the host hooks, nil for the stubs, and the public helpers CURDIRKX
 * and the release comparisons. Each test registers the functions itself, so none depends on
 * another having run first.
 */
#include <gtest/gtest.h>

#include "app/hooks.h"
#include "app/update_state.h"
#include "platform/rt/array.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"

namespace {

using kx::rt::callFunction;
using kx::rt::Value;

TEST(UpdaterFunctions, HooksAnswerAsTheUpdaterDoes) {
    kx::app::registerUpdaterFunctions();
    EXPECT_EQ(callFunction("__PRODUCT", {}).string(), "TABRIX");
    EXPECT_EQ(callFunction("AppMainExeName", {}).string(), "TABRIXWN.EXE");
    EXPECT_TRUE(callFunction("AINDEXCHAIN", {}).isNil());
    EXPECT_TRUE(callFunction("KX_ACONFIG", {}).isNil());
    const Value windows = callFunction("WL_AWLIST", {});
    ASSERT_TRUE(windows.isArray());
    EXPECT_EQ(windows.array().size(), 0u);
    // Stubs answer nil whatever arguments they are given.
    EXPECT_TRUE(callFunction("LSWLOGO", {Value::logical(true), Value::logical(false)}).isNil());
    for (const char* stub :
         {"CCODEMPRES", "CNOMEMPRES", "KX_USERCON", "DICTREINDE", "PTS2EUROS", "DELETETAGS"}) {
        EXPECT_TRUE(callFunction(stub, {}).isNil()) << stub;
    }
    // The library's own names stay unanswered here: the host supplies them.
    EXPECT_EQ(kx::rt::findFunction("CCODEMPRESA"), nullptr);
}

TEST(UpdaterFunctions, PublicFunctionsAreReachableByName) {
    kx::app::registerUpdaterFunctions();
    EXPECT_EQ(callFunction("CURDIRKX", {Value::string(" C:\\Datos ")}).string(), "C:\\Datos");
    // Data at release 5 is not before release 5 but is before release 6; the shared state is put
    // back to 0 afterwards so later tests see it unset.
    kx::app::updateState().nReleaseDatos = 5;
    EXPECT_FALSE(callFunction("LVERSIONES_ANTERIORES_2011_R05", {}).asLogical());
    EXPECT_TRUE(callFunction("LVERSIONES_ANTERIORES_2011_R06", {}).asLogical());
    kx::app::updateState().nReleaseDatos = 0;
}

TEST(UpdaterFunctions, CurdirkxOfANonTextFailsAsTrimmingItWould) {
    kx::app::registerUpdaterFunctions();
    // The error block turns the failure raised for a number into the handler's answer, which
    // becomes the call's result.
    kx::rt::ScopedErrorBlock block([](kx::rt::Error&) { return Value::string("answer"); });
    EXPECT_EQ(callFunction("CURDIRKX", {Value::integer(5)}).string(), "answer");
}

}  // namespace
