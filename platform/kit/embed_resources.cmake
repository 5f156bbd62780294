# kx_embed_resources(<target> <module name> <script.rc>): compiles a resource script and every file its
# BITMAP, ICON and CURSOR lines name (relative to the script's folder) into <target>. The generated source
# registers the module when the program starts; it is added to the target itself so the linker keeps it.
set(KX_EMBED_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_resources_run.cmake CACHE INTERNAL "")

function(kx_embed_resources target module script)
    get_filename_component(script ${script} ABSOLUTE)
    get_filename_component(folder ${script} DIRECTORY)
    file(STRINGS ${script} lines REGEX "^[^/]*[ \t](BITMAP|ICON|CURSOR)[ \t].*\"")
    set(files "")
    foreach(line ${lines})
        if(line MATCHES "\"([^\"]+)\"[ \t]*$")
            list(APPEND files ${folder}/${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${module}_resources.cpp)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DMODULE=${module} -DSCRIPT=${script} -DOUT=${out}
                -P ${KX_EMBED_RESOURCES_SCRIPT}
        DEPENDS ${script} ${files} ${KX_EMBED_RESOURCES_SCRIPT}
        COMMENT "Embedding resources ${module}")
    target_sources(${target} PRIVATE ${out})
endfunction()
