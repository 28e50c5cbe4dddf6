include(GoogleTest)

function(satchel_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Code that ends up in the module shows no symbol unless it says so, as is the rule on Windows anyway.
function(satchel_hide_symbols target)
    if(WIN32)
        return()
    endif()
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # A "unique" symbol would pin the module in memory for the life of the process.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endfunction()

# satchel_component(<folder of src/> [libraries...])
function(satchel_component name)
    satchel_sources(sources ${name})
    add_library(satchel_${name} STATIC ${sources})
    target_link_libraries(satchel_${name} PUBLIC satchel_support ${ARGN})
    satchel_hide_symbols(satchel_${name})
    target_link_libraries(satchel PRIVATE satchel_${name})
endfunction()

# Lets a program find the built module, which lies beside it.
function(satchel_loads_module target)
    add_dependencies(${target} satchel)
    target_compile_definitions(${target} PRIVATE SATCHEL_MODULE="$<TARGET_FILE_NAME:satchel>")
endfunction()

# satchel_tests(<folder of tests/>): one program and one CTest label. The program reaches the servers through the
# built module, and links the component of the same name for the tests of its plain arithmetic.
function(satchel_tests name)
    satchel_sources(sources ${name})
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE test_harness $<TARGET_NAME_IF_EXISTS:satchel_${name}>)
    satchel_loads_module(${name}_tests)
    if(CMAKE_CROSSCOMPILING)
        # Wine takes too long to start to do so once for every test.
        add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES LABELS ${name} TIMEOUT 600)
    else()
        gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                             NO_PRETTY_VALUES PROPERTIES LABELS ${name} TIMEOUT 300)
    endif()
endfunction()
