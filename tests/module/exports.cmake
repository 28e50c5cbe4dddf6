# Fails unless MODULE exports its entry points and the members of its classes, and nothing else.

set(functions SatchelStartup SatchelShutdown ConManStartup ConManShutdown get_limited_region)
set(classes QZObjectMesh QZVertexRange DisplayWrapper MouseZoneWrapper BasicWinPane GLPaneWrapper TreePaneWrapper
            TabPaneWrapper WindowManager BasicWindowObject WindowObject VirtualWindowObject)

if(MODULE MATCHES "\\.dll$")
    execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_]*\n" symbols "${listing}")
    string(REGEX REPLACE "\t\\[ *[0-9]+\\] |\n" "" symbols "${symbols}")
else()
    execute_process(COMMAND ${NM} --dynamic --defined-only --format=just-symbols ${MODULE}
                    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" symbols "${listing}")
endif()

foreach(name IN LISTS functions classes)
    string(LENGTH ${name} length)
    set(pattern "^(${name}$|_ZNK?${length}${name})")
    set(before "${symbols}")
    list(FILTER symbols EXCLUDE REGEX ${pattern})
    if("${symbols}" STREQUAL "${before}")
        message(SEND_ERROR "${name} is not exported")
    endif()
endforeach()

if(symbols)
    message(SEND_ERROR "These should not be exported: ${symbols}")
endif()
