/*
 * Names the three dialog resources of the crash report by their template names and gives each
 * control a numeric id. The crash dialog's ids start at 101, the mail-data dialog's at 201 and the
 * report viewer's at 301, so each dialog keeps its ids in its own hundred.
 */
#pragma once
// The dialogs of the crash report (res/errors/errors.rc) and the ids of their controls.

namespace kx::errors {

inline constexpr const char* kCrashDialog = "INFOERRNEW";
inline constexpr int kCrashHeader = 101;
inline constexpr int kCrashSeparator = 102;
inline constexpr int kCrashDescription = 103;
inline constexpr int kCrashSeeReport = 104;
inline constexpr int kCrashLink = 105;
inline constexpr int kCrashSend = 106;
inline constexpr int kCrashDontSend = 107;

// Recipient, subject and body fields, then the accept and cancel buttons.
inline constexpr const char* kMailDataDialog = "DATOSEMAIL";
inline constexpr int kMailTo = 201;
inline constexpr int kMailSubject = 202;
inline constexpr int kMailBody = 203;
inline constexpr int kMailAccept = 204;
inline constexpr int kMailCancel = 205;

inline constexpr const char* kReportViewerDialog = "ULTIMOERROR";
inline constexpr int kViewerText = 301;
inline constexpr int kViewerClose = 302;

}  // namespace kx::errors
