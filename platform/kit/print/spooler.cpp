/*
 * Talks to the CUPS scheduler to list print destinations, find the default destination and its
 * paper, and submit PDF files as jobs. Texts from CUPS go through toCp1252 before reaching
 * callers, and names sent to CUPS go through toUtf8. Calls that reach the scheduler first reset
 * the server setting.
 */
#include "platform/kit/print/spooler.h"

#include <cups/cups.h>

#include <cstdlib>
#include <fstream>

#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::print {
namespace {

// The scheduler may have changed (CUPS_SERVER) since the last call: forget the cached connection.
void freshConnection() {
    cupsSetServer(nullptr);
}

std::string option(const cups_dest_t& dest, const char* name) {
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    // An option the destination does not carry becomes an empty text.
    return value ? rt::toCp1252(value) : std::string();
}

Destination destinationOf(const cups_dest_t& dest) {
    Destination d;
    d.cName = rt::toCp1252(dest.name);
    d.cDescription = option(dest, "printer-info");
    d.cLocation = option(dest, "printer-location");
    // A missing or non-numeric state reads as 0.
    d.nState = std::atoi(option(dest, "printer-state").c_str());
    d.cDeviceUri = option(dest, "device-uri");
    d.lDefault = dest.is_default != 0;
    return d;
}

std::string defaultIn(const std::filesystem::path& lpoptions) {
    std::ifstream in(lpoptions);
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = rt::ltrim(line);
        // Only the first line that starts with "Default " after leading blanks counts.
        if (!text.starts_with("Default ")) continue;
        std::string name(rt::alltrim(text.substr(8)));
        name = name.substr(0, name.find_first_of(" \t"));
        // Keeps the name up to the first blank and drops an instance after '/'. For example,
        // "Default office/duplex sides=two-sided" gives "office". A missing file, or no such line,
        // gives an empty text.
        return name.substr(0, name.find('/'));
    }
    return {};
}

std::string schedulerDefault() {
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    // cupsDoRequest frees the request itself, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::string name;
    if (response) {
        if (ipp_attribute_t* attr = ippFindAttribute(response, "printer-name", IPP_TAG_NAME)) {
            name = ippGetString(attr, 0, nullptr);
        }
        ippDelete(response);
    }
    return name;
}

std::string jobName(const std::string& cDocument) {
    std::string name;
    for (char c : cDocument) {
        auto byte = static_cast<unsigned char>(c);
        // Drops control bytes (below 32, and 127). Bytes from 128 up stay in for the conversion.
        if (byte >= 32 && byte != 127) name += c;
    }
    // A document name with nothing printable left falls back to a fixed job name.
    return rt::toUtf8(name.empty() ? std::string("Listado") : name);
}

std::string paperNameOf(double widthMm, double heightMm) {
    for (const Paper& paper : KnownPapers()) {
        // A size matches a known paper when both sides differ by under 1 mm. Otherwise a fixed
        // custom name is used.
        if (std::abs(paper.nWidthMm - widthMm) < 1 && std::abs(paper.nHeightMm - heightMm) < 1) {
            return paper.cName;
        }
    }
    return "Personalizado";
}

}  // namespace

std::vector<Destination> Destinations() {
    freshConnection();
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<Destination> list;
    for (int i = 0; i < count; ++i) {
        // Skips instances so that each printer is listed once, under its own name.
        if (dests[i].instance) continue;
        list.push_back(destinationOf(dests[i]));
    }
    cupsFreeDests(count, dests);
    return list;
}

std::optional<Destination> FindDestination(const std::string& cName) {
    for (Destination& d : Destinations())
        if (rt::equalIgnoringCase(d.cName, cName)) return d;
    return std::nullopt;
}

std::optional<std::string> DefaultDestination() {
    // Tries sources in order: PRINTER, then LPDEST, the user's lpoptions, the system lpoptions,
    // and last the scheduler. Empty variables are skipped.
    for (const char* variable : {"PRINTER", "LPDEST"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return rt::toCp1252(value);
    }
    const char* home = std::getenv("HOME");
    if (home) {
        std::string name = defaultIn(std::filesystem::path(home) / ".cups" / "lpoptions");
        if (!name.empty()) return rt::toCp1252(name);
    }
    std::string name = defaultIn("/etc/cups/lpoptions");
    if (!name.empty()) return rt::toCp1252(name);
    freshConnection();
    name = schedulerDefault();
    if (!name.empty()) return rt::toCp1252(name);
    return std::nullopt;
}

std::optional<Paper> DestinationPaper(const std::string& cName) {
    freshConnection();
    std::string name = rt::toUtf8(cName);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest) return std::nullopt;
    std::optional<Paper> paper;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        // The scheduler's default medium; the library's own default is letter when the destination's
        // options do not name one.
        cups_size_t size{};
        ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media");
        const char* name = media ? ippGetString(media, 0, nullptr) : nullptr;
        bool known = name ? cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name,
                                                   CUPS_MEDIA_FLAGS_DEFAULT, &size)
                          : cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size);
        if (known && size.width > 0 && size.length > 0) {
            Paper p;
            // CUPS sizes are in hundredths of a millimetre, so 21000 by 29700 becomes 210 by 297
            // mm.
            p.nWidthMm = size.width / 100.0;
            p.nHeightMm = size.length / 100.0;
            p.nTopMm = size.top / 100.0;
            p.nLeftMm = size.left / 100.0;
            p.nBottomMm = size.bottom / 100.0;
            p.nRightMm = size.right / 100.0;
            p.cName = paperNameOf(p.nWidthMm, p.nHeightMm);
            paper = p;
        }
        cupsFreeDestInfo(info);
    }
    // cupsGetNamedDest returns a single destination, which is freed as a list of one.
    cupsFreeDests(1, dest);
    return paper;
}

JobResult SubmitPdf(const std::string& cDestination, const std::filesystem::path& pdf,
                    const std::string& cDocument, int nCopies, bool lDraft) {
    freshConnection();
    cups_option_t* options = nullptr;
    int count = 0;
    // A copy count of 0 or less is sent as 1.
    count = cupsAddOption("copies", std::to_string(nCopies > 0 ? nCopies : 1).c_str(), count, &options);
    if (lDraft) count = cupsAddOption("print-quality", "3", count, &options);
    std::string name = rt::toUtf8(cDestination);
    JobResult result;
    result.nJobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.c_str(), pdf.c_str(), jobName(cDocument).c_str(),
                                   count, options);
    cupsFreeOptions(count, options);
    // A job id of 0 or less means failure, and the result then carries CUPS's last error text.
    if (result.nJobId <= 0) {
        const char* text = cupsLastErrorString();
        result.cError = rt::toCp1252(text ? text : "");
    }
    return result;
}

std::string PortOf(const std::string& cDeviceUri) {
    std::size_t scheme = cDeviceUri.find("://");
    if (scheme == std::string::npos) return cDeviceUri;
    std::size_t authority = scheme + 3;
    std::size_t end = cDeviceUri.find('/', authority);
    std::size_t at = cDeviceUri.rfind('@', end == std::string::npos ? std::string::npos : end);
    // A URI with no user info, or without "://", comes back unchanged.
    if (at == std::string::npos || at < authority) return cDeviceUri;
    return cDeviceUri.substr(0, authority) + cDeviceUri.substr(at + 1);
}

}  // namespace kx::print
