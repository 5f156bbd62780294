/*
 * Checks that when a view's second table fails to open, exactly one message box is shown,
 * NERRORCODE ends at 0 and the already opened first table is closed again, so no area and no
 * counted file remain. One case table drives four causes: a missing file, a missing folder, a
 * table held exclusively by another process and an exhausted descriptor limit. A second test does
 * the same for a temporary table in a missing folder. SetUp points the data and temporary folders
 * at the test folder.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/db/engine.h"
#include "platform/rt/text.h"
#include "tables/data_location.h"
#include "tables/views.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/tables/tables_fixture.h"

namespace kx::tables {
namespace {

using kxtest::cp;

class ViewFailures : public kxtest::TablesTest {
  protected:
    void SetUp() override {
        makeTable("Usuarios.dbf", 3);
        makeTable("Grupos.dbf", 1);
        // Both folders end with a slash, so tables named without a folder resolve into the test
        // folder.
        CPATHDBF(root.path().string() + "/");
        CPATHTMP(root.path().string() + "/");
    }
    std::string folder() const { return rt::upper(root.path().string() + "/"); }
    // Both the workspace and the _N_FILES count must be empty.
    bool nothingOpen() const { return db::workspace().usedNumbers().empty() && _N_FILES() == 0; }
};

// Takes every free descriptor but one (under a lowered limit), so the first table of a view opens and the
// second does not; gives everything back when it ends.
class OneFreeDescriptor {
  public:
    OneFreeDescriptor() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit tight = saved_;
        // Capped at 256 so the dup loop below ends quickly. The limit is never raised.
        tight.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &tight);
        // dup(0) runs until it fails, which takes every free descriptor. One is then given back,
        // leaving exactly one free.
        for (int fd = dup(0); fd >= 0; fd = dup(0))
            taken_.push_back(fd);
        if (!taken_.empty()) {
            close(taken_.back());
            taken_.pop_back();
        }
    }
    ~OneFreeDescriptor() {
        for (int fd : taken_)
            close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
    }

  private:
    rlimit saved_{};
    std::vector<int> taken_;
};

struct OpenFailure {
    const char* cause;
    bool heldElsewhere;  // another process holds the second table exclusively
    const char* table;   // the view's second table
    std::string folder;  // its folder, when not the data folder
    const char* box;
    std::string text;  // without the folder where the message ends with it
    std::string title;
};

TEST_F(ViewFailures, EveryCauseIsToldOnceAndTheFirstTableIsClosedAgain) {
    std::string tooMany =
        cp("Ha superado el máximo número de ficheros abiertos.\n\rDebe cerrar algún proceso activo\n\r o "
           "reconfigurar el parámetro FILES del CONFIG.SYS");
    // In the missing-folder case the folder is upper-cased with its slash kept, giving "NADA/". A
    // table held elsewhere gives MSGINFO here, where LNETUSE alone gives MSGALERT.
    const OpenFailure failures[] = {
        {"missing file",
         {},
         "Falta",
         "",
         "MSGSTOP",
         "No se ha encontrado el fichero que se intentaba abrir :Falta.dbf\n\rCompruebe que este fichero "
         "exista en el directorio :" +
             folder(),
         cp("Atención")},
        {"missing folder",
         {},
         "Grupos",
         root.path().string() + "/nada/",
         "MSGSTOP",
         "El directorio :" + folder() +
             "NADA/ no existe o no es accesible.\n\rCompruebe los directorios de "
             "la " +
             cp("Aplicación"),
         cp("Atención")},
        {"held exclusively elsewhere", true, "Grupos", "", "MSGINFO",
         "Error en la apertura de ficheros.\n\rRevise los procesos abiertos", "Acceso denegado"},
        {"too many open files", false, "Grupos", "", "MSGSTOP", tooMany, cp("Atención")},
    };
    for (const OpenFailure& failure : failures) {
        SCOPED_TRACE(failure.cause);
        shown.clear();
        // Made on every pass but told to lock only when heldElsewhere is set. It goes away at the
        // end of the pass.
        kxtest::LockHolder holder;
        if (failure.heldElsewhere) {
            ASSERT_EQ(holder.send("open exclusive write " + path("Grupos.dbf")), "ok");
        }
        VIEWBEGIN();
        VIEWADD("Usuarios", nullptr, {});
        ViewAddOptions options;
        // Only a non-empty folder replaces the view's default path.
        if (!failure.folder.empty()) options.cPath = failure.folder;
        VIEWADD(failure.table, nullptr, {}, options);
        int id = 0;
        if (std::string(failure.cause) == "too many open files") {
#if defined(__SANITIZE_ADDRESS__)
            continue;  // the sanitizers need descriptors of their own to report
#endif
            // Scoped to the NOPENVIEW call, so the descriptors and the limit are back before the
            // checks and the next case.
            OneFreeDescriptor oneFree;
            id = NOPENVIEW();
        } else {
            id = NOPENVIEW();
        }
        // An id of 0 means the view did not open.
        EXPECT_EQ(id, 0);
        EXPECT_TRUE(nothingOpen());
        // Starts at -1 from the fixture, so 0 shows it was reset.
        EXPECT_EQ(errorCode, 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].cBox, failure.box);
        EXPECT_EQ(shown[0].cText, failure.text);
        EXPECT_EQ(shown[0].cTitle, failure.title);
    }
}

TEST_F(ViewFailures, ATemporaryTableInAMissingFolderIsToldAndNothingStaysOpen) {
    VIEWBEGIN();
    VIEWADD("Usuarios", nullptr, {});
    // The folder is given without a trailing slash, and the expected message ends it with a
    // backslash ("NADA\").
    VIEWADDTEMP("Tmp", nullptr, "1", {.cPath = root.path().string() + "/nada"});
    EXPECT_EQ(NOPENVIEW(), 0);
    EXPECT_TRUE(nothingOpen());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cBox, "MSGSTOP");
    EXPECT_EQ(shown[0].cText, "El directorio :" + folder() + "NADA\\ no existe o no es accesible.\n\r" +
                                  cp("Compruebe los directorios de la aplicación"));
}

}  // namespace
}  // namespace kx::tables
