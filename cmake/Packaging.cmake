# Installing on Linux and the Debian package. `cmake --install` puts the
# program (rule in qt/), its desktop entry, icon, AppStream metadata, manual
# page, copyright, changelog and user guide where desktops and packaging tools look for
# them (GNUInstallDirs); `cpack -G DEB` turns the same tree into
# lanque_<version>_<arch>.deb with its library dependencies computed by
# dpkg-shlibdeps (from dpkg-dev).
include(GNUInstallDirs)

set(LANQUE_APP_ID io.github.lanque.Lanque)
set(linux_resources ${PROJECT_SOURCE_DIR}/resources/linux)
set(LANQUE_MAINTAINER "The lanque developers <maintainers@users.noreply.c-seed-df14e7f5.example>"
    CACHE STRING "Maintainer field of the Debian package")

# The changelog's newest entry must be the version being built.
file(STRINGS ${linux_resources}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^lanque \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "resources/linux/changelog starts with \"${changelog_head}\"; "
                      "add an entry for version ${PROJECT_VERSION}")
endif()

# Debian wants the changelog and manual page compressed at the highest level,
# without a time stamp, so that rebuilds give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(gzipped)
foreach(name changelog lanque.1)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/linux/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/linux
    COMMAND ${GZIP_PROGRAM} -9nc ${linux_resources}/${name} > ${out}
    DEPENDS ${linux_resources}/${name}
    VERBATIM)
  list(APPEND gzipped ${out})
endforeach()
add_custom_target(lanque_linux_docs ALL DEPENDS ${gzipped})

install(FILES ${linux_resources}/${LANQUE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_resources}/${LANQUE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${linux_resources}/lanque.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/linux/lanque.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${linux_resources}/copyright ${CMAKE_CURRENT_BINARY_DIR}/linux/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# lintian: the case launcher is static on purpose.
install(FILES ${linux_resources}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME lanque)
# The user guide (帮助 names where it is) and the pictures it shows.
install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanque)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LANQUE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small C++ editor for beginners (蓝鹊牌G++编辑器)")
# Lines of at most 80 characters, as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "lanque colours C++ code as it is typed and turns full-width punctuation"
  "typed through a Chinese input method into its ASCII form, so the program"
  "compiles. One menu command saves the text, compiles it with g++ and runs it"
  "in a console; the compiler's errors are listed below the text with hints in"
  "Chinese. The window is in Chinese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window system plugin at run time, so no library link shows it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# 编译运行 needs g++ and a console; the window needs a Chinese font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "g++, gdb, xterm | x-terminal-emulator, fonts-wqy-zenhei | fonts-noto-cjk")

include(CPack)
