# Run by kx_embed_resources at build time: writes a C++ source holding the script and its files as bytes.
get_filename_component(folder ${SCRIPT} DIRECTORY)

function(bytes_of path var)
    file(READ ${path} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    set(${var} "${hex}" PARENT_SCOPE)
endfunction()

bytes_of(${SCRIPT} script_bytes)
file(STRINGS ${SCRIPT} lines REGEX "^[^/]*[ \t](BITMAP|ICON|CURSOR|HTML|RCDATA)[ \t].*\"")
set(arrays "")
set(entries "")
set(index 0)
foreach(line ${lines})
    if(line MATCHES "\"([^\"]+)\"[ \t]*$")
        set(name ${CMAKE_MATCH_1})
        bytes_of(${folder}/${name} data)
        string(APPEND arrays "const unsigned char kFile${index}[] = {${data}};\n")
        string(APPEND entries "    {\"${name}\", kFile${index}, sizeof(kFile${index})},\n")
        math(EXPR index "${index} + 1")
    endif()
endforeach()
if(index EQUAL 0)
    set(files_arg "{}")
else()
    set(files_arg "kFiles")
    set(arrays "${arrays}const kx::kit::EmbeddedFile kFiles[] = {\n${entries}};\n")
endif()

file(WRITE ${OUT} "// Generated from ${SCRIPT}; do not edit.
#include \"platform/kit/resources.h\"

namespace {
const unsigned char kScript[] = {${script_bytes} 0};
${arrays}
struct Register {
    Register() {
        kx::kit::AddEmbeddedResourceModule(\"${MODULE}\",
            std::string_view(reinterpret_cast<const char*>(kScript), sizeof(kScript) - 1), ${files_arg});
    }
} registerModule;
}  // namespace
")
