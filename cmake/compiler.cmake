set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Programs, the module and the stand-in lie side by side, which is where Windows looks for libraries.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

set(CMAKE_CXX_FLAGS_CHECKED "-O1 -gline-tables-only -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")
set(SATCHEL_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=")
if(SATCHEL_SANITIZERS)
    add_compile_options(-fsanitize=${SATCHEL_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${SATCHEL_SANITIZERS})
endif()

option(SATCHEL_FUZZER "Build the module for libFuzzer, and of the programs only the fuzzer")

add_library(satchel_options INTERFACE)
target_compile_options(satchel_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers -Werror
    # Frames of one shot are rendered on different machines, so no compiler may fuse a multiply and an add.
    -ffp-contract=off)

if(MINGW)
    target_compile_definitions(satchel_options INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN NOGDI)
    foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        file(COPY_FILE ${path} ${PROJECT_BINARY_DIR}/${library} ONLY_IF_DIFFERENT)
    endforeach()
endif()
