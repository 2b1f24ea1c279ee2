# Read by cpack when it makes a package. For a Debian package, the Depends field comes from
# dpkg-shlibdeps run over the player and the engine library together: the engine is carried
# inside the player and loaded at run time, so the libraries it needs (SDL2, the decoders, the
# resampler) are invisible in the player's own dynamic section. The libraries the engine itself
# opens at run time are added by name (CPACK_ZOLVA_LOADED_DEPENDS).
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(ZOLVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT ZOLVA_DPKG_SHLIBDEPS)
        message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is needed to make the package")
    endif()
    set(arguments)
    foreach(binary IN LISTS CPACK_ZOLVA_SHLIBDEPS_BINARIES)
        if(NOT EXISTS ${binary})
            message(FATAL_ERROR "${binary} is not built")
        endif()
        list(APPEND arguments -e${binary})
    endforeach()
    # dpkg-shlibdeps wants to run in a source package: give it an empty one.
    set(scratch ${CPACK_TOPLEVEL_DIRECTORY}/zolva-shlibdeps)
    file(MAKE_DIRECTORY ${scratch}/debian)
    file(TOUCH ${scratch}/debian/control)
    execute_process(COMMAND ${ZOLVA_DPKG_SHLIBDEPS} -O ${arguments}
                    WORKING_DIRECTORY ${scratch}
                    OUTPUT_VARIABLE shlibs ERROR_VARIABLE errors RESULT_VARIABLE result)
    file(REMOVE_RECURSE ${scratch})
    if(NOT result EQUAL 0 OR NOT shlibs MATCHES "shlibs:Depends=([^\n]+)")
        message(FATAL_ERROR "dpkg-shlibdeps failed (${result}): ${errors}")
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_ZOLVA_LOADED_DEPENDS}")
    message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
