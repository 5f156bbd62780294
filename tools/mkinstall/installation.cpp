/*
 * Turns the options into a folder tree. It checks that the root can be used, builds one SampleData
 * for the whole run, then walks the catalogue and writes each table that belongs to the chosen
 * edition and structure release, together with its index tags. Tables of shared folders go once
 * into emp/, tmp/, inf/ or the previous installation's inf/, and company tables go once per
 * company code into root/Emp<code>. The summary counts tables and rows as they are written.
 */
#include "tools/mkinstall/installation.h"

#include <stdexcept>

#include "tools/mkinstall/catalogue.h"
#include "tools/mkinstall/sample_data.h"
#include "tools/mkinstall/table_writer.h"

namespace kx::mkinstall {

namespace {

namespace fs = std::filesystem;

// The emp folder the version table names, in the Windows form the updater reads.
std::string cPathActOf(const fs::path& installation) {
    // The trailing backslash is added after windowsText converts the emp path, so the value names
    // a folder.
    return windowsText(installation / "emp") + "\\";
}

}  // namespace

fs::path previousInstallationOf(const fs::path& root) {
    // The previous installation lies inside the new root, so the emptiness check on the root
    // covers it as well.
    return root / "Anterior";
}

InstallationSummary makeInstallation(const Options& options) {
    // Made absolute first, so the refusal message and the CPATHACT value name the full path.
    const fs::path root = fs::absolute(options.root);
    // A missing root or an empty directory passes. An existing file, or a directory with anything
    // in it, is refused before any write.
    if (fs::exists(root) && !(fs::is_directory(root) && fs::is_empty(root))) {
        throw std::runtime_error(root.string() + " is not an empty folder; nothing was written");
    }
    const fs::path previous = previousInstallationOf(root);
    // With --previous, the version tables point CPATHACT at the previous installation's emp folder
    // instead of the new root's.
    SampleData sample(options, cPathActOf(options.previous ? previous : root));

    // The loop below handles Company per company code, so the root returned for it is never used
    // there.
    const auto folderOf = [&](Place place) {
        switch (place) {
            case Place::Emp:
                return root / "emp";
            case Place::Tmp:
                return root / "tmp";
            case Place::Inf:
                return root / "inf";
            case Place::PreviousInf:
                return previous / "inf";
            case Place::Company:
                break;
        }
        return root;
    };

    InstallationSummary summary;
    const auto write = [&](const fs::path& folder, const TableFile& file, const std::string& company) {
        // create_directories does nothing when the folder exists, so each table of a folder can
        // call it.
        fs::create_directories(folder);
        const Fill fill = sample.fillFor(file, company);
        writeTable(folder / std::string(file.fileName), *file.table, fill.count, fill.rule);
        writeTags(folder / std::string(file.fileName), *file.table);
        ++summary.tables;
        summary.rows += fill.count;
    };
    for (const TableFile& file : installationTables()) {
        // The structure release, not the release name, picks the shapes: the other-year and
        // unknown stamps take the newest release's shapes.
        if (!placedIn(file, options.edition, options.stamp.structureRelease)) continue;
        if (file.place == Place::PreviousInf && !options.previous) continue;
        if (file.place != Place::Company) {
            write(folderOf(file.place), file, "");
            continue;
        }
        // With zero companies, no company folder or company table is written.
        for (const std::string& code : sample.companyCodes())
            write(root / ("Emp" + code), file, code);
    }
    return summary;
}

}  // namespace kx::mkinstall
