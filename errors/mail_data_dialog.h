#pragma once
// The mail data dialog: recipient, subject and body of the mail that carries the report.

#include <optional>
#include <string>

namespace kx::errors {

struct MailData {
    std::string cTo = std::string(100, ' ');
    std::string cSubject = std::string(500, ' ');
    std::string cBody;
};

// SHOWDATOSEMAIL(cTo, cSubject, cBody): the three texts as edited (untrimmed) when "&Enviar" was pressed;
// nothing after the information box "Operación cancelada" when the dialog was closed otherwise.
std::optional<MailData> SHOWDATOSEMAIL(const MailData& data = {});

}  // namespace kx::errors
