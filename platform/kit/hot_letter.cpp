/*
 * Finds the hot letter of a caption, upper-cased.
 */
#include "platform/kit/hot_letter.h"

#include "platform/rt/text.h"

namespace kx::kit {

unsigned char HotLetter(std::string_view cCaption) {
    // The scan stops at a tab, and a "&&" pair is skipped. "Save && &Quit" gives 'Q'. A trailing
    // single '&' gives 0.
    for (std::size_t i = 0; i + 1 < cCaption.size() && cCaption[i] != '\t'; ++i) {
        if (cCaption[i] != '&') continue;
        if (cCaption[i + 1] != '&') return UpperCharacter(static_cast<unsigned char>(cCaption[i + 1]));
        ++i;
    }
    return 0;
}

unsigned char UpperCharacter(unsigned char c) {
    return static_cast<unsigned char>(rt::upper(std::string(1, static_cast<char>(c)))[0]);
}

}  // namespace kx::kit
