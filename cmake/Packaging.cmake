# Installing and packaging: `cmake --install <build> --prefix <dir>` puts the player, its desktop
# entry, its icons and its AppStream metadata in the usual places; `cpack -G DEB` in the build
# folder makes a Debian package of the same files.
#
# The engine library travels inside the player and is loaded at run time, so dpkg-shlibdeps never
# sees the libraries it needs when it reads the player alone. cmake/PackagingDepends.cmake runs
# it on the player and the built engine library together when the package is made.
include(GNUInstallDirs)

set(ZOLVA_APP_ID org.zolva.Player)
set(ZOLVA_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)

# Folders made by the install are 0755 whatever the umask, as a package wants them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(FILES ${ZOLVA_DESKTOP_DIR}/${ZOLVA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZOLVA_DESKTOP_DIR}/${ZOLVA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# desktop/icons/hicolor/<n>x<n>/apps/, drawn by skin/art/make_art.py.
install(DIRECTORY ${ZOLVA_DESKTOP_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_CONTACT "Zolva Player <player@zolva-player.example>" CACHE STRING
    "Maintainer of the Debian package")

# A Debian package carries its copyright and its changelog (compressed, without a timestamp).
set(ZOLVA_PACKAGE_NAME zolva-player)
set(ZOLVA_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${ZOLVA_PACKAGE_NAME})
install(FILES ${ZOLVA_DESKTOP_DIR}/copyright DESTINATION ${ZOLVA_PACKAGE_DOC_DIR})
find_program(ZOLVA_GZIP gzip)
if(ZOLVA_GZIP)
    configure_file(${ZOLVA_DESKTOP_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
    execute_process(COMMAND ${ZOLVA_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog
                    OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${ZOLVA_PACKAGE_DOC_DIR})
endif()

set(CPACK_PACKAGE_NAME ${ZOLVA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zolva Player")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small skinned player for music files and tracker modules")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Zolva Player plays WAV, MP3 and Ogg Vorbis files and the tracker modules XM,"
    "IT, S3M, MTM, MOD and MO3 one after another from a playlist, in three small"
    "windows drawn from its own pixel-art skin. It reads PLS and M3U playlists and"
    "saves PLS playlists.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zolva-player.example")
# The skin's texts are drawn in Tahoma and Arial, or in fonts of the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_ZOLVA_SHLIBDEPS_BINARIES
    ${CMAKE_BINARY_DIR}/zolva-player ${CMAKE_BINARY_DIR}/engine/libzolva_engine.so)
# The engine opens libopenmpt and libsoxr by soname when a file first needs them
# (engine/loaded_library.h): no dynamic section names them, so dpkg-shlibdeps cannot see them.
set(CPACK_ZOLVA_LOADED_DEPENDS "libopenmpt0, libsoxr0")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagingDepends.cmake)
include(CPack)
