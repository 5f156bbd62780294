#pragma once
// The print spooler, through its library (never a command line): the destinations it knows, the default one,
// a destination's default sheet with its hardware margins, and submitting a PDF as one job. The scheduler is
// the one the environment names (CUPS_SERVER), else the system's. Texts are CP1252.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/print/paper.h"

namespace kx::print {

struct Destination {
    std::string cName;
    std::string cDescription;
    std::string cLocation;
    int nState = 0;          // 3 idle, 4 printing, 5 stopped; 0 unknown
    std::string cDeviceUri;  // as the scheduler gives it; shown only through PortOf
    bool lDefault = false;
};

std::vector<Destination> Destinations();
std::optional<Destination> FindDestination(const std::string& cName);
// The default destination's name: PRINTER, then LPDEST, then the "Default" line of the user's and then the
// system's lpoptions, then the scheduler's default; nothing when none names one.
std::optional<std::string> DefaultDestination();
// The destination's default sheet with its hardware margins; nothing when the scheduler cannot say.
std::optional<Paper> DestinationPaper(const std::string& cName);

struct JobResult {
    int nJobId = 0;      // above 0 when the scheduler took the job
    std::string cError;  // the scheduler's text otherwise
};
// Submits the PDF as one job named cDocument (control characters dropped).
JobResult SubmitPdf(const std::string& cDestination, const std::filesystem::path& pdf,
                    const std::string& cDocument, int nCopies, bool lDraft);

// A device URI as it may be shown: without the user name and password it may carry.
std::string PortOf(const std::string& cDeviceUri);

}  // namespace kx::print
