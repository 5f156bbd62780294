#pragma once
// The Windows resource-script syntax the project uses: DIALOG and DIALOGEX templates (dialog units, STYLE,
// EXSTYLE, CAPTION, FONT, and the control statements CONTROL, LTEXT, RTEXT, CTEXT, PUSHBUTTON,
// DEFPUSHBUTTON, EDITTEXT, GROUPBOX, CHECKBOX, AUTOCHECKBOX, RADIOBUTTON, AUTORADIOBUTTON, ICON, COMBOBOX,
// LISTBOX, SCROLLBAR), BITMAP, ICON, CURSOR, HTML and RCDATA lines naming files, STRINGTABLE, and
// "#define NAME number".
// Scripts are UTF-8; their texts become CP1252.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kx::kit {

struct ResourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A resource is named by text or by number.
struct ResourceName {
    std::string cName;  // upper case; empty when numbered
    int nNumber = -1;
    ResourceName() = default;
    ResourceName(int number) : nNumber(number) {}
    ResourceName(const char* name);
    ResourceName(std::string_view name);
    bool operator==(const ResourceName&) const = default;
    std::string Describe() const;
};

struct DialogItem {
    std::string cClass;  // Windows class, upper case: "STATIC", "BUTTON", "EDIT", or a custom class
    std::string cText;   // CP1252; for ICON statements the icon's resource name
    int nId = -1;
    std::uint32_t nStyle = 0;
    std::uint32_t nExStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
    ResourceName name;
    bool lEx = false;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::uint32_t nStyle = 0;
    std::uint32_t nExStyle = 0;
    std::string cCaption;
    int nPointSize = 0;  // 0: no FONT statement
    std::string cFaceName;
    int nWeight = 400;
    bool lItalic = false;
    int nHelpId = 0;
    std::vector<DialogItem> aItems;
    const DialogItem* Item(int nId) const;
};

struct FileResource {
    ResourceName name;
    std::string cType;  // "BITMAP", "ICON", "CURSOR", "HTML", "RCDATA"
    std::string cFile;  // as written in the script
};

struct ResourceScript {
    std::vector<DialogTemplate> aDialogs;
    std::vector<FileResource> aFiles;
    std::map<int, std::string> aStrings;
};

// Parses a script; a syntax error is a ResourceError naming `cOrigin` and the line.
ResourceScript ParseResourceScript(std::string_view text, const std::string& cOrigin);

}  // namespace kx::kit
