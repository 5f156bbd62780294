#pragma once
#include <stdexcept>
#include <string>

namespace kx::db::cdx {

// The one error type of this library. Every damaged or out-of-range input ends here, before anything is
// written.
class CdxError : public std::runtime_error {
  public:
    enum class Code {
        Io,          // the file could not be read or written (short read, write failure)
        Corrupt,     // a page, header or pointer in the file is not valid (outside the file, loop, bad masks)
        KeyTooLong,  // a key length above what a 512-byte page allows (240), or a key longer than the tag's
        BadArgument,  // a tag name, expression text or record number the format cannot hold
        NoSuchTag,    // the directory has no tag of that name
        TagExists,    // a tag of that name is already in the file
    };

    CdxError(Code code, const std::string& message) : std::runtime_error(message), code_(code) {}
    Code code() const { return code_; }

  private:
    Code code_;
};

}  // namespace kx::db::cdx
