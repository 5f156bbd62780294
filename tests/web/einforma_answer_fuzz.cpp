// Feeds arbitrary bytes to the reader of the online service's answers: it must refuse or read them whole,
// never read past them, and a read answer must read again the same from its own fields.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/einforma_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto answer = kx::web::readAnswer(body);
    kx::web::formDecode(body);
    if (!answer) return 0;
    std::vector<std::pair<std::string, std::string>> fields{{"result", std::to_string(answer->result)}};
    for (const auto& [key, value] : answer->fields)
        fields.emplace_back(key, value);
    std::string encoded = kx::web::formBody(fields);
    if (encoded.size() > kx::web::kMaxAnswerSize) return 0;  // encoding may grow it beyond what is read
    auto again = kx::web::readAnswer(encoded);
    if (!again || again->result != answer->result || again->fields != answer->fields) std::abort();
    return 0;
}
