/*
 * Composes the error report's text in two parts. composeReportHead writes the application,
 * version, error description, arguments, call sequence and system sections, and also returns the
 * call lines it wrote. composeReportTail writes the variables, drivers, tables, classes title and
 * memory sections. Every section helper appends to one string through addLine and addTitle,
 * reading the live state of the runtime, the table workspace and the system probe at the moment it
 * runs. reportedFrames feeds both the call sequence and the variables section, so the two list the
 * same routines.
 */
#include "errors/error_report.h"

#include <algorithm>
#include <ctime>

#include "errors/error_message.h"
#include "errors/report_lines.h"
#include "errors/report_numbers.h"
#include "errors/window_list.h"
#include "foundation/value_text.h"
#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/os/startup.h"
#include "platform/os/system_probe.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/frames.h"
#include "platform/rt/picture.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::errors {

using namespace rt::literals;
namespace {

// Caps on what the report walks: call levels, work-area numbers, orders per area and relations per
// area; anything past them is left out.
constexpr std::size_t kMaxCallLevels = 72;
constexpr int kMaxWorkAreas = 255;
constexpr std::size_t kMaxOrders = 15;
constexpr std::size_t kMaxRelations = 8;
// Win32's SetHandleCount answers the figure it is given; the report asks with 0.
constexpr int kHandleCountAnswer = 0;
// The running-task count of the window kit is 0 on 32-bit Windows.
constexpr int kRunningTasks = 0;
// Bytes counted per static variable in the memory section; with 10 statics it reports 140 bytes
// and a stack of 65535 − 140 = 65395.
constexpr std::int64_t kStaticBytes = 14;

// tm_year counts years from 1900 and tm_mon counts months from 0, so both are shifted before
// dayNumber; the day is taken in local time, not UTC.
std::int32_t localDay(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return rt::dayNumber(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

std::string logical(bool flag) {
    return flag ? ".t." : ".f.";
}

// A title is a blank line, the title, then a row of '=' as long as the title's bytes, so a
// one-byte-per-character text is underlined exactly.
void addTitle(std::string& report, std::string_view title) {
    addLine(report);
    addLine(report, title);
    addLine(report, std::string(title.size(), '='));
}

// Lowers everything, then raises the first character: "VERSION" gives "Version"; an empty name
// stays empty.
std::string capitalised(std::string_view name) {
    std::string text = rt::lower(name);
    if (!text.empty()) text[0] = rt::upperChar(text[0]);
    return text;
}

// Type letter, a space, then the value's text, or asterisks when the slot or its frame is secret.
std::string valueWithType(const rt::Value& value, bool secret) {
    std::string text(1, value.typeLetter());
    text += " ";
    text += secret ? std::string(kSecretText) : CGETINFO(value);
    return text;
}

void addApplication(std::string& report) {
    std::string programPath = os::windowsPathFromLinux(os::programFile());
    addLine(report, "Aplicacion");
    addLine(report, "==========");
    addLine(report, " Ruta y Nombre: " + programPath);
    auto size = os::fileSize(programPath);
    auto time = os::fileTime(programPath);
    // A file whose size or time cannot be read still gets its line, with 0 bytes or day 0.
    std::int64_t bytes = size ? static_cast<std::int64_t>(*size) : 0;
    std::int32_t day = time ? localDay(*time) : 0;
    addLine(report, " Tamaño: "_cp + rt::transform(rt::Value::integer(bytes), "9,999,999 bytes") +
                        " Fecha : " + rt::dtoc(day));
    addLine(report, "   Maximo nº manejadores de ficheros: ( SetHandleCount() )"_cp +
                        rightAligned(kHandleCountAnswer, 3));
    addLine(report, " Error ocurrido el: " + rt::dtoc(rt::today()) + ", " + rt::timeOfDay());
}

void addArguments(std::string& report, const rt::Value& args) {
    if (!args.isArray()) return;
    addLine(report, " Args:");
    const rt::Array& list = args.array();
    // Arguments are read at positions 1 through size and labelled with that same number
    // right-aligned in 4, e.g. " [   2] = " for the second.
    for (std::size_t n = 1; n <= list.size(); ++n) {
        const rt::Value& arg = list.at(n);
        addLine(report, " [" + rightAligned(static_cast<std::int64_t>(n), 4) +
                            "] = " + std::string(1, arg.typeLetter()) + " " +
                            (arg.isSecret() ? std::string(kSecretText) : foundation::CVALTOCHAR(arg)));
    }
}

void addSystem(std::string& report) {
    os::SystemProbe& probe = os::systemProbe();
    addTitle(report, "Sistema");
    addLine(report, " Tipo de CPU: " + probe.processorDescription());
    std::uint64_t memory = probe.physicalMemoryBytes();
    // Megabytes come from integer division, so 8,589,934,592 bytes give 8192, and any remainder
    // below a megabyte is dropped.
    addLine(report, " Memoria Hardware : " + plainNumber(static_cast<std::int64_t>(memory + 768)) + " (" +
                        plainNumber(static_cast<std::int64_t>(memory / (1024 * 1024))) + " megas)");
    addLine(report);
    addLine(report, " Recursos sistema libres: % ");
    addLine(report, " Recursos GDI : % ");
    addLine(report, " Recursos usuario : % ");
    addLine(report);
    os::WindowsVersion version = probe.windowsVersion();
    addLine(report, " Versiones Windows y MsDos: " + rightAligned(version.major, 2) + "." +
                        rightAligned(version.minor, 2) + ", " + rightAligned(version.build, 2) + "." +
                        rightAligned(version.platformId, 2));
    addLine(report, " Total aplicaciones Windows activas: " + rightAligned(kRunningTasks, 3));
    std::vector<std::string> titles = GETTASKS2();
    // Window titles are numbered from 1, right-aligned in 3.
    for (std::size_t n = 0; n < titles.size(); ++n) {
        addLine(report, " " + rightAligned(static_cast<std::int64_t>(n + 1), 3) + " " + titles[n]);
    }
}

void addVariables(std::string& report) {
    addTitle(report, "Variables en uso");
    addLine(report, " Procedimiento Tipo Valor");
    addLine(report, " ==========================");
    // Each reported frame prints its routine name, then its parameters, then its locals. Each
    // group is numbered from 1 because k is reset, and a value is masked if its slot or the whole
    // frame is secret.
    for (const rt::CallFrame* frame : reportedFrames()) {
        addLine(report, " " + std::string(frame->routine()));
        int k = 0;
        for (const auto& slot : frame->params()) {
            addLine(report, " Param " + rightAligned(++k, 3) + ": " +
                                valueWithType(slot.value(), slot.secret || frame->secret()));
        }
        k = 0;
        for (const auto& slot : frame->locals()) {
            addLine(report, " Local " + rightAligned(++k, 3) + ": " +
                                valueWithType(slot.value(), slot.secret || frame->secret()));
        }
    }
}

void addDrivers(std::string& report) {
    addTitle(report, "RDDs Enlazados");
    addLine(report, " " + std::string(db::kDriverName));
}

// The current work area's line carries "=> " where the others have a space; the alias is padded to
// 15.
void addWorkArea(std::string& report, db::WorkArea& area, bool current) {
    addLine(report);
    addLine(report, rightAligned(area.number(), 3) + ": " + (current ? "=> " : " ") +
                        rt::padR(area.alias(), 15) + std::string(20, ' ') +
                        "RddName: " + std::string(db::kDriverName));
    addLine(report, " ==============================");
    addLine(report, " RecNo RecCount BOF EOF");
    addLine(report, " " + rightAligned(area.recno(), 5) + " " + rightAligned(area.recordCount(), 5) + " " +
                        logical(area.bof()) + " " + logical(area.eof()));
    addLine(report);
    addLine(report, " Indices en uso " + std::string(23, ' ') + "TagName");
    // Shows at most 15 orders. An order with an empty key is skipped but n keeps its place, so the
    // "=> " marker still matches orderNumber().
    for (std::size_t n = 1; n <= std::min(area.orderCount(), kMaxOrders); ++n) {
        db::Order& order = area.order(n);
        std::string key = order.keyExpression();
        if (key.empty()) continue;
        addLine(report, std::string(8, ' ') + (n == area.orderNumber() ? "=> " : " ") + rt::padR(key, 35) +
                            order.name());
    }
    addLine(report);
    addLine(report, " Relaciones en uso");
    const auto& relations = area.relations();
    // Relations are shown with their 1-based position, up to 8; one without a child area is
    // skipped without renumbering the rest.
    for (std::size_t n = 1; n <= std::min(relations.size(), kMaxRelations); ++n) {
        const db::Relation& relation = relations[n - 1];
        if (relation.child == nullptr) continue;
        addLine(report, std::string(8, ' ') + plainNumber(static_cast<std::int64_t>(n)) + ": TO " +
                            relation.expression + " INTO " + relation.child->alias());
    }
}

void addTables(std::string& report) {
    addTitle(report, "Bases de datos en uso");
    db::Workspace& workspace = db::workspace();
    for (int number : workspace.usedNumbers()) {
        // The scan stops at the first number above 255, so any later entries of usedNumbers are
        // not listed. Areas that are missing or have no alias are skipped.
        if (number > kMaxWorkAreas) break;
        db::WorkArea* area = workspace.area(number);
        if (area == nullptr || area->alias().empty()) continue;
        addWorkArea(report, *area, number == workspace.currentNumber());
    }
}

void addMemory(std::string& report) {
    auto statics = static_cast<std::int64_t>(rt::staticCount());
    addTitle(report, "Análisis de memoria"_cp);
    addLine(report, " Consumo de memoria estática "_cp);
    addLine(report, " Segmento DATOS : 64k");
    addLine(report, " Tamaño Inicial: 0 bytes (SYMP=0, Stack=0, Heap=0)"_cp);
    addLine(report, " Stack : " + plainNumber(65535 - kStaticBytes * statics) + " bytes");
    addLine(report, " " + plainNumber(statics) + " Variables estáticas: "_cp +
                        plainNumber(kStaticBytes * statics) + " bytes");
    addLine(report);
    addLine(report, " Consumo de Memorica Dinámica :"_cp);
    addLine(report,
            " Valor Actual : " + rightAligned(static_cast<std::int64_t>(rt::memoryInUse()), 10) + " bytes");
    addLine(report,
            " Valor máximo : "_cp + rightAligned(static_cast<std::int64_t>(rt::memoryPeak()), 10) + " bytes");
}

}  // namespace

// Walks up to 72 frames outwards and drops those whose routine name is blank after trimming, so
// fewer than 72 may come back.
std::vector<const rt::CallFrame*> reportedFrames() {
    std::vector<const rt::CallFrame*> frames;
    for (const rt::CallFrame* frame : rt::callStack(kMaxCallLevels)) {
        if (!rt::rtrim(frame->routine()).empty()) frames.push_back(frame);
    }
    return frames;
}

std::string INFOVERSION() {
    std::string section;
    addTitle(section, "Información sobre la versión."_cp);
    // Without AKXVERSION, or when it answers anything but an array, the section is just the title
    // and a blank line. Entries that are not arrays of at least two items are skipped.
    if (const rt::Function* version = rt::findFunction("AKXVERSION")) {
        rt::Value pairs = (*version)({});
        if (pairs.isArray()) {
            const rt::Array& list = pairs.array();
            for (std::size_t n = 1; n <= list.size(); ++n) {
                const rt::Value& pair = list.at(n);
                if (!pair.isArray() || pair.array().size() < 2) continue;
                addLine(section, " " + capitalised(foundation::CVALTOCHAR(pair.array().at(1))) + ": " +
                                     foundation::CVALTOCHAR(pair.array().at(2)));
            }
        }
    }
    addLine(section);
    return section;
}

// Sections are appended in a fixed order; each call line goes into the text and, unchanged, into
// callLines.
ReportHead composeReportHead(const rt::Error& oError) {
    ReportHead head;
    addApplication(head.text);
    head.text += INFOVERSION();
    addLine(head.text, " Descripción del error: "_cp + ERRORMESSAGE(oError));
    addArguments(head.text, oError.args);
    addTitle(head.text, "Secuencia de llamadas");
    for (const rt::CallFrame* frame : reportedFrames()) {
        std::string line = " Llamado desde " + std::string(rt::rtrim(frame->routine())) + "(" +
                           plainNumber(frame->line()) + ")";
        addLine(head.text, line);
        head.callLines.push_back(std::move(line));
    }
    addSystem(head.text);
    return head;
}

// The classes section is a title with no lines under it, followed directly by the memory section.
std::string composeReportTail() {
    std::string tail;
    addVariables(tail);
    addDrivers(tail);
    addTables(tail);
    addTitle(tail, "Clases en uso :");
    addMemory(tail);
    return tail;
}

}  // namespace kx::errors
