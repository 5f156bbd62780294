#pragma once
// Sending a mail the way Simple MAPI is asked to, over the desktop's mail composer: the composer opens with
// the message and its attachments for the user to check and send. Its outcome answers in Simple MAPI's result
// codes, and those codes have their texts for the user.

#include <optional>
#include <string>
#include <vector>

namespace kx::errors {

// A recipient or originator: its display name and its address (may be empty: the name is the address).
struct MapiRecipient {
    std::string cName;
    std::string cAddress;
};

// The most recipients and files one message holds.
inline constexpr std::size_t kMapiMaxEntries = 20;

// MAPISENDMAIL(cSubject, cNoteText, cMessageType, cDateReceived, cConversationId, lReceipt, lDialog,
// aOriginator, aRecipients, aFiles): 0 when the composer has the message, 2 when it refused it, -1 when no
// composer is installed; 10 for more recipients and 9 for more files than a message holds. The first
// recipient is the addressee, every later one a copy. The composer always shows its window, so lDialog, the
// message type, the date, the conversation, the receipt request and the originator have nothing to set.
int MAPISENDMAIL(const std::optional<std::string>& cSubject, const std::optional<std::string>& cNoteText,
                 const std::optional<std::string>& cMessageType = {},
                 const std::optional<std::string>& cDateReceived = {},
                 const std::optional<std::string>& cConversationId = {}, bool lReceipt = false,
                 bool lDialog = false, const std::optional<MapiRecipient>& aOriginator = {},
                 const std::vector<MapiRecipient>& aRecipients = {},
                 const std::vector<std::string>& aFiles = {});

// The text of a Simple MAPI result code (1 to 26 but 7); "" for any other number.
std::string GETERRORMAPI(int nResult);

}  // namespace kx::errors
