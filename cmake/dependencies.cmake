find_package(Threads REQUIRED)

# A header-only library. Its folders are linked into the build tree, so that a cross-build sees them without seeing
# the rest of the build machine's headers.
function(satchel_header_library name header)
    find_path(${name}_INCLUDE_DIR ${header} PATHS /usr/include REQUIRED)
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        file(CREATE_LINK ${${name}_INCLUDE_DIR}/${folder} ${root}/${folder} SYMBOLIC COPY_ON_ERROR)
    endforeach()
    add_library(${name} INTERFACE)
    target_include_directories(${name} SYSTEM INTERFACE ${root})
endfunction()

satchel_header_library(tbb_headers tbb/spin_rw_mutex.h tbb oneapi)
satchel_header_library(stb stb/stb_image_write.h stb)

# Without libsndfile the stand-in host reads no sound files.
if(NOT CMAKE_CROSSCOMPILING)
    find_path(SNDFILE_INCLUDE_DIR sndfile.hh)
    find_library(SNDFILE_LIBRARY sndfile)
endif()

if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF)
    add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest CONFIG REQUIRED)
endif()
