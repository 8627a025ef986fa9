# Desktop installation: `cmake --install build/dev --prefix <prefix>` puts the program with
# everything it reads beside its executable (the edition file "lame.dll", pictures, skins, help)
# into <prefix>/lib/quillon/, a link to it into <prefix>/bin/, and a desktop entry with the audio
# file types it opens and its icon into <prefix>/share/, so that it starts from the desktop's menu
# and from a file manager's "Open with".
include(GNUInstallDirs)
set(QUILLON_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/quillon)

install(TARGETS quillon RUNTIME DESTINATION ${QUILLON_INSTALL_DIR})
# The files the build copies beside the executable (the app folder's CMakeLists.txt decides them).
get_target_property(quillon_dir quillon BINARY_DIR)
install(DIRECTORY ${quillon_dir}/ DESTINATION ${QUILLON_INSTALL_DIR}
    FILES_MATCHING PATTERN "*.png" PATTERN "*.dll" PATTERN "*.ini" PATTERN "*.bmp" PATTERN "*.skn"
    PATTERN "*.htm" PATTERN "*.html"
    PATTERN "CMakeFiles" EXCLUDE PATTERN "tests" EXCLUDE PATTERN "Testing" EXCLUDE)
install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"../${QUILLON_INSTALL_DIR}/quillon\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quillon\" SYMBOLIC)")

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/quillon.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/quillon-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quillon.png)
endforeach()
