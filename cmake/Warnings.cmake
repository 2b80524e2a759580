# The compiler's habits for Varnex's own targets: strict warnings, as errors unless
# VARNEX_WERROR is off. Third-party headers come in as SYSTEM includes (PARI, NTL,
# MPSolve and GMP in engine/CMakeLists.txt; Qt's imported targets are so already), so
# their warnings do not count. Applied to every target the tree defines once all of it has
# been read; a warning that must stay is silenced where it arises, with its reason.
option(VARNEX_WERROR "Treat compiler warnings in Varnex's own code as errors" ON)

function(varnex_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion
        $<$<BOOL:${VARNEX_WERROR}>:-Werror>)
    # Every connect names its receiver, so a slot never outlives its object.
    target_compile_definitions(${target} PRIVATE QT_NO_CONTEXTLESS_CONNECT)
endfunction()

function(varnex_warnings_in dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
            varnex_warnings(${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        varnex_warnings_in(${subdir})
    endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL varnex_warnings_in ${CMAKE_SOURCE_DIR})
