/*
 * Lists every table file a sample installation holds as a constant array of TableFile entries.
 * Each entry names the folder kind, the file name, the structure to write, and the editions and
 * release range that hold that shape. makeInstallation walks installationTables() in order and
 * writes each entry that placedIn accepts for the chosen edition and structure release;
 * fieldDictionary and the --table-rows parser walk the same list. A file that changed shape
 * appears once per shape, and the entries for one place and file name never overlap in both
 * edition and release, so an installation picks at most one shape of each file. tableStem gives
 * the capitalised name by which sample rows and the command line match entries.
 */
#include "tools/mkinstall/catalogue.h"

#include <cctype>

#include "tools/mkinstall/structures.h"

namespace kx::mkinstall {

namespace {

using namespace structures;

// Ranges are inclusive at both ends. kUpToRelease01 and kFromRelease02 together cover 1..9 with no
// gap, so the Zenda Mod303 and m390a company files get exactly one shape at any release.
constexpr Releases kUpToRelease01{1, 1};
constexpr Releases kFromRelease02{2, 9};
// kUpToRelease01, kRelease02, kRelease03 and kFromRelease04 split 1..9 into four ranges for the
// company venci.dbf; release 3, for example, matches only the kVenciR03 entry.
constexpr Releases kRelease02{2, 2};
constexpr Releases kRelease03{3, 3};
// The Lumina-only copies of the larger editions' company tables also use this range, so Lumina
// installations of releases 1 to 3 get none of those files.
constexpr Releases kFromRelease04{4, 9};
// Covers releases 1 to 5; with kFromRelease06 it splits 1..9 between 5 and 6 for datempre.dbf in
// emp/ and for the company HBABELC and HBABELD files.
constexpr Releases kUpToRelease05{1, 5};
constexpr Releases kFromRelease06{6, 9};

// Several entries share one TableDef (kBalanceLayout, kRatio, kSegment, kMenuWin, kListados,
// kColumnas), so those files get identical structures. The tmp/ entries hold the R04 and R06
// shapes at every release, while a company folder of an older release holds the older shapes.
// Order matters: makeInstallation writes the files in this order, and fieldDictionary keeps the
// first placed company entry of each stem.
constexpr TableFile kTables[] = {
    // emp/
    {Place::Emp, "VersionZ.dbf", &kVersion, kZendaOnly, kEveryRelease},
    {Place::Emp, "VersionM.dbf", &kVersion, kMirtalOnly, kEveryRelease},
    {Place::Emp, "VersionL.dbf", &kVersion, kLuminaOnly, kEveryRelease},
    {Place::Emp, "Empresa.dbf", &kEmpresa, kEveryEdition, kEveryRelease},
    {Place::Emp, "WDocum.dbf", &kWDocum, kEveryEdition, kEveryRelease},
    {Place::Emp, "datempre.dbf", &kDatEmpreR01, kEveryEdition, kUpToRelease05},
    {Place::Emp, "datempre.dbf", &kDatEmpreR06, kEveryEdition, kFromRelease06},
    {Place::Emp, "babeltra.dbf", &kBabeltra, kEveryEdition, kEveryRelease},
    {Place::Emp, "Mod303.dbf", &kMod303R02, kZendaOnly, kEveryRelease},
    {Place::Emp, "m390a.dbf", &kM390aR02, kZendaOnly, kEveryRelease},
    {Place::Emp, "CnfBrw00.dbf", &kCnfBrw, kEveryEdition, kEveryRelease},
    {Place::Emp, "CnfLbx00.dbf", &kCnfLbx, kEveryEdition, kEveryRelease},
    {Place::Emp, "MenuWinZ.dbf", &kMenuWin, kZendaOnly, kEveryRelease},
    {Place::Emp, "MenuWinM.dbf", &kMenuWin, kMirtalOnly, kEveryRelease},
    {Place::Emp, "MenuWinL.dbf", &kMenuWin, kLuminaOnly, kEveryRelease},
    {Place::Emp, "MenuWin.dbf", &kMenuWin, kEveryEdition, kEveryRelease},
    {Place::Emp, "Listados.dbf", &kListados, kEveryEdition, kEveryRelease},
    {Place::Emp, "ListadoB.dbf", &kListados, kEveryEdition, kEveryRelease},
    {Place::Emp, "ListadoC.dbf", &kListados, kEveryEdition, kEveryRelease},
    {Place::Emp, "Munici.dbf", &kMunici, kEveryEdition, kEveryRelease},
    {Place::Emp, "Provinc.dbf", &kProvinc, kEveryEdition, kEveryRelease},

    // tmp/: empty tables with the new structures
    {Place::Tmp, "venci.dbf", &kVenciR04, kLargerEditions, kEveryRelease},
    {Place::Tmp, "datempre.dbf", &kDatEmpreR06, kEveryEdition, kEveryRelease},
    {Place::Tmp, "HBABELC.DBF", &kHBabelCR06, kLargerEditions, kEveryRelease},
    {Place::Tmp, "HBABELD.DBF", &kHBabelDR06, kLargerEditions, kEveryRelease},
    {Place::Tmp, "columnas.dbf", &kColumnas, kEveryEdition, kEveryRelease},
    {Place::Tmp, "AmoInv.dbf", &kAmoInv, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "AsiPrnic.dbf", &kAsiPrnic, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "Subnic.dbf", &kSubnic, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "AmoHis.dbf", &kAmoHis, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "AmoSeg.dbf", &kAmoSeg, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "balofnap.dbf", &kBalanceLayout, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "balofnas.dbf", &kBalanceLayout, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "balofnnp.dbf", &kBalanceLayout, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "balofnns.dbf", &kBalanceLayout, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "balofnpp.dbf", &kBalanceLayout, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "balofnps.dbf", &kBalanceLayout, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "DatMov.dbf", &kDatMov, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "MovPerC.dbf", &kMovPerC, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "MovPerD.dbf", &kMovPerD, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "RatPyG.dbf", &kRatio, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "RatSit.dbf", &kRatio, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "SbBloque.dbf", &kSbBloque, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "SegActiv.dbf", &kSegment, kLuminaOnly, kEveryRelease},
    {Place::Tmp, "SegGeogr.dbf", &kSegment, kLuminaOnly, kEveryRelease},

    // inf/
    {Place::Inf, "campos.dbf", &kCampos, kEveryEdition, kEveryRelease},
    {Place::Inf, "campores.dbf", &kCampores, kEveryEdition, kEveryRelease},
    {Place::Inf, "columnas.dbf", &kColumnas, kEveryEdition, kEveryRelease},
    {Place::Inf, "dInfo3.dbf", &kColumnas, kEveryEdition, kEveryRelease},
    {Place::Inf, "Informes.dbf", &kInformes, kEveryEdition, kEveryRelease},
    {Place::Inf, "Inicial.dbf", &kInicial, kEveryEdition, kEveryRelease},
    {Place::Inf, "Cabeh.dbf", &kCabeh, kEveryEdition, kEveryRelease},
    {Place::Inf, "Cabed.dbf", &kCabed, kEveryEdition, kEveryRelease},
    {Place::Inf, "Condicio.dbf", &kCondicio, kEveryEdition, kEveryRelease},
    {Place::Inf, "Recol.dbf", &kRecol, kEveryEdition, kEveryRelease},
    {Place::Inf, "Cnfcolum.dbf", &kCnfcolum, kEveryEdition, kEveryRelease},
    {Place::Inf, "Categor.dbf", &kCategor, kEveryEdition, kEveryRelease},
    {Place::Inf, "Fonts.dbf", &kFonts, kEveryEdition, kEveryRelease},
    {Place::Inf, "SubCat.dbf", &kSubCat, kEveryEdition, kEveryRelease},

    // each company folder, in the shapes its release left
    {Place::Company, "Diario.dbf", &kDiario, kEveryEdition, kEveryRelease},
    {Place::Company, "SubCta.dbf", &kSubCta, kEveryEdition, kEveryRelease},
    {Place::Company, "TCta.dbf", &kTCta, kEveryEdition, kEveryRelease},
    {Place::Company, "Trabaja.dbf", &kTrabaja, kEveryEdition, kEveryRelease},
    {Place::Company, "babeltra.dbf", &kBabeltra, kEveryEdition, kEveryRelease},
    {Place::Company, "venci.dbf", &kVenciR01, kEveryEdition, kUpToRelease01},
    {Place::Company, "venci.dbf", &kVenciR02, kEveryEdition, kRelease02},
    {Place::Company, "venci.dbf", &kVenciR03, kEveryEdition, kRelease03},
    {Place::Company, "venci.dbf", &kVenciR04, kEveryEdition, kFromRelease04},
    {Place::Company, "Mod303.dbf", &kMod303R01, kZendaOnly, kUpToRelease01},
    {Place::Company, "Mod303.dbf", &kMod303R02, kZendaOnly, kFromRelease02},
    {Place::Company, "m390a.dbf", &kM390aR01, kZendaOnly, kUpToRelease01},
    {Place::Company, "m390a.dbf", &kM390aR02, kZendaOnly, kFromRelease02},
    {Place::Company, "HBABELC.DBF", &kHBabelCR01, kLargerEditions, kUpToRelease05},
    {Place::Company, "HBABELC.DBF", &kHBabelCR06, kLargerEditions, kFromRelease06},
    {Place::Company, "HBABELD.DBF", &kHBabelDR01, kLargerEditions, kUpToRelease05},
    {Place::Company, "HBABELD.DBF", &kHBabelDR06, kLargerEditions, kFromRelease06},
    // the larger editions' table set: the smallest edition has it from release 04 on
    {Place::Company, "AmoInv.dbf", &kAmoInv, kLargerEditions, kEveryRelease},
    {Place::Company, "AmoInv.dbf", &kAmoInv, kLuminaOnly, kFromRelease04},
    {Place::Company, "AsiPrnic.dbf", &kAsiPrnic, kLargerEditions, kEveryRelease},
    {Place::Company, "AsiPrnic.dbf", &kAsiPrnic, kLuminaOnly, kFromRelease04},
    {Place::Company, "Subnic.dbf", &kSubnic, kLargerEditions, kEveryRelease},
    {Place::Company, "Subnic.dbf", &kSubnic, kLuminaOnly, kFromRelease04},
    {Place::Company, "AmoHis.dbf", &kAmoHis, kLargerEditions, kEveryRelease},
    {Place::Company, "AmoHis.dbf", &kAmoHis, kLuminaOnly, kFromRelease04},
    {Place::Company, "AmoSeg.dbf", &kAmoSeg, kLargerEditions, kEveryRelease},
    {Place::Company, "AmoSeg.dbf", &kAmoSeg, kLuminaOnly, kFromRelease04},
    {Place::Company, "balofnap.dbf", &kBalanceLayout, kLargerEditions, kEveryRelease},
    {Place::Company, "balofnap.dbf", &kBalanceLayout, kLuminaOnly, kFromRelease04},
    {Place::Company, "balofnas.dbf", &kBalanceLayout, kLargerEditions, kEveryRelease},
    {Place::Company, "balofnas.dbf", &kBalanceLayout, kLuminaOnly, kFromRelease04},
    {Place::Company, "balofnnp.dbf", &kBalanceLayout, kLargerEditions, kEveryRelease},
    {Place::Company, "balofnnp.dbf", &kBalanceLayout, kLuminaOnly, kFromRelease04},
    {Place::Company, "balofnns.dbf", &kBalanceLayout, kLargerEditions, kEveryRelease},
    {Place::Company, "balofnns.dbf", &kBalanceLayout, kLuminaOnly, kFromRelease04},
    {Place::Company, "balofnpp.dbf", &kBalanceLayout, kLargerEditions, kEveryRelease},
    {Place::Company, "balofnpp.dbf", &kBalanceLayout, kLuminaOnly, kFromRelease04},
    {Place::Company, "balofnps.dbf", &kBalanceLayout, kLargerEditions, kEveryRelease},
    {Place::Company, "balofnps.dbf", &kBalanceLayout, kLuminaOnly, kFromRelease04},
    {Place::Company, "DatMov.dbf", &kDatMov, kLargerEditions, kEveryRelease},
    {Place::Company, "DatMov.dbf", &kDatMov, kLuminaOnly, kFromRelease04},
    {Place::Company, "MovPerC.dbf", &kMovPerC, kLargerEditions, kEveryRelease},
    {Place::Company, "MovPerC.dbf", &kMovPerC, kLuminaOnly, kFromRelease04},
    {Place::Company, "MovPerD.dbf", &kMovPerD, kLargerEditions, kEveryRelease},
    {Place::Company, "MovPerD.dbf", &kMovPerD, kLuminaOnly, kFromRelease04},
    {Place::Company, "RatPyG.dbf", &kRatio, kLargerEditions, kEveryRelease},
    {Place::Company, "RatPyG.dbf", &kRatio, kLuminaOnly, kFromRelease04},
    {Place::Company, "RatSit.dbf", &kRatio, kLargerEditions, kEveryRelease},
    {Place::Company, "RatSit.dbf", &kRatio, kLuminaOnly, kFromRelease04},
    {Place::Company, "SbBloque.dbf", &kSbBloque, kLargerEditions, kEveryRelease},
    {Place::Company, "SbBloque.dbf", &kSbBloque, kLuminaOnly, kFromRelease04},
    {Place::Company, "SegActiv.dbf", &kSegment, kLargerEditions, kEveryRelease},
    {Place::Company, "SegActiv.dbf", &kSegment, kLuminaOnly, kFromRelease04},
    {Place::Company, "SegGeogr.dbf", &kSegment, kLargerEditions, kEveryRelease},
    {Place::Company, "SegGeogr.dbf", &kSegment, kLuminaOnly, kFromRelease04},

    // the previous installation's report folder, for the carry-over
    {Place::PreviousInf, "campos.dbf", &kCampos, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Informes.dbf", &kInformes, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Condicio.dbf", &kCondicio, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Columnas.dbf", &kColumnas, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Recol.dbf", &kRecol, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Cnfcolum.dbf", &kCnfcolum, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Inicial.dbf", &kInicial, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Categor.dbf", &kCategor, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Fonts.dbf", &kFonts, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "SubCat.dbf", &kSubCat, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Cabeh.dbf", &kCabeh, kEveryEdition, kEveryRelease},
    {Place::PreviousInf, "Cabed.dbf", &kCabed, kEveryEdition, kEveryRelease},
};

}  // namespace

// Returns a view of the static array, so the span stays valid for the whole run and iteration
// follows the array's order.
std::span<const TableFile> installationTables() {
    return kTables;
}

// An entry matches when the edition's flag is set and the release lies in the inclusive range. An
// entry with {4, 9} is rejected at release 3 and accepted at 4 and at 9. Every range lies within
// 1..9, so a release of 0 or 10 matches nothing.
bool placedIn(const TableFile& file, app::Edition edition, int release) {
    // Any edition that is neither Zenda nor Mirtal reads the Lumina flag, so a further enum value
    // would be treated as Lumina.
    const bool inEdition = edition == app::Edition::Zenda    ? file.editions.zenda
                           : edition == app::Edition::Mirtal ? file.editions.mirtal
                                                             : file.editions.lumina;
    // Both tests must hold. For example, a kLuminaOnly entry fails for Zenda whatever the release.
    return inEdition && release >= file.releases.first && release <= file.releases.last;
}

std::string tableStem(std::string_view fileName) {
    // rfind finds the last dot, so only the final extension is dropped; with no dot rfind gives
    // npos and substr keeps the whole name. "Mod303.dbf" gives "MOD303", "HBABELC.DBF" gives
    // "HBABELC" and "a.b.dbf" gives "A.B".
    std::string stem(fileName.substr(0, fileName.rfind('.')));
    // The cast to unsigned char keeps std::toupper defined for bytes above 127; the mapping
    // follows the current C locale.
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Because case is folded, "Columnas.dbf" in the previous inf/ and "columnas.dbf" in inf/ share
    // the stem COLUMNAS.
    return stem;
}

}  // namespace kx::mkinstall
