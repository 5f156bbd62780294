#pragma once
// The pages a help window makes from a compiled help file: the contents (its .hhc), the index (its .hhk), the
// search form with the query filled in, and the search's results (the pages holding every word of the
// query). Links inside them start with a prefix: the help window's scheme, or nothing for files on disk.

#include <string>
#include <string_view>

#include "shell/chm_file.h"

namespace kx::shell {

inline constexpr std::string_view kContentsPage = "@contenido";
inline constexpr std::string_view kIndexPage = "@indice";
inline constexpr std::string_view kSearchPage = "@buscar";
inline constexpr std::string_view kResultsPage = "@resultados";

std::string ContentsPage(const ChmFile& oFile, std::string_view cPrefix);
std::string IndexPage(const ChmFile& oFile, std::string_view cPrefix);
std::string SearchPage(std::string_view cQuery, std::string_view cPrefix);
std::string ResultsPage(const ChmFile& oFile, std::string_view cQuery, std::string_view cPrefix);

// The value of a query argument ("q") of an address, its escapes decoded and "+" as a blank.
std::string QueryOf(std::string_view cAddress);
// The type of a file by its extension ("text/html" for pages).
std::string MimeTypeOf(std::string_view cName);

}  // namespace kx::shell
