# JUCE's module sources are compiled into the same targets as ours; the warning flags
# (and -Werror, when asked for) go on the project's own files only.
set(CORVANTA_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wstrict-aliasing -Wuninitialized -Wunused-parameter
    -Wsign-compare -Wsign-conversion -Wunreachable-code -Wcast-align -Wno-implicit-fallthrough
    -Wno-maybe-uninitialized -Wno-ignored-qualifiers -Wswitch-enum -Wredundant-decls
    -Wno-strict-overflow -Wshadow -Woverloaded-virtual -Wreorder -Wzero-as-null-pointer-constant)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND CORVANTA_WARNING_FLAGS -Wno-unknown-warning-option)
endif()

if(CORVANTA_WERROR)
    list(APPEND CORVANTA_WARNING_FLAGS -Werror)
endif()

# corvanta_add_sources(<target> <files...>): adds our own sources with the warning flags.
function(corvanta_add_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set(absolute)
    foreach(file IN LISTS ARGN)
        get_filename_component(path "${file}" ABSOLUTE)
        list(APPEND absolute "${path}")
    endforeach()
    get_target_property(targetDir ${target} SOURCE_DIR)
    set_source_files_properties(${absolute} DIRECTORY "${targetDir}"
        PROPERTIES COMPILE_OPTIONS "${CORVANTA_WARNING_FLAGS}")
endfunction()
