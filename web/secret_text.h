#pragma once
// A text that must not outlive its use: its bytes are wiped when it is replaced or forgotten.

#include <string.h>

#include <string>
#include <string_view>

namespace kx::web {

class SecretText {
  public:
    SecretText() = default;
    explicit SecretText(std::string_view text) : text_(text) {}
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { wipe(); }

    SecretText& operator=(std::string_view text) {
        wipe();
        text_.assign(text);
        return *this;
    }
    const std::string& reveal() const { return text_; }

  private:
    void wipe() { explicit_bzero(text_.data(), text_.capacity()); }
    std::string text_;
};

}  // namespace kx::web
