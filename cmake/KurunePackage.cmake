# Installing and packaging the game: `cmake --install` puts the program in
# bin/, its data in share/kurune/ and its menu entry and icons where desktops
# look; `cpack -G DEB` makes a Debian package of the same tree.

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})

set(KURUNE_PACKAGE_MAINTAINER "Kurune developers <kurune@localhost>"
    CACHE STRING "The Debian package's maintainer, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KURUNE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person horror game: escape a locked school while Kurune hunts you")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "You wake tied to a chair in a locked school at night. Kurune hunts you through\n"
  "its halls while you find the keys, restore the power, read the keypad code and\n"
  "escape. Texts in Chinese, with English.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links, as the packages that hold them on this system.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The HUD's Chinese needs a CJK font, which no library pulls in: the package
# holding each font the desktop front end looks for (FontSet.cpp) is asked of
# dpkg, as dpkg-shlibdeps asks it of the libraries.
set(cjk_fonts /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(font_packages "")
foreach(font IN LISTS cjk_fonts)
  execute_process(COMMAND dpkg-query --search ${font} OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    list(APPEND font_packages ${owner})
  endif()
endforeach()
if(font_packages)
  list(JOIN font_packages " | " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
else()
  message(STATUS "No CJK font on this machine: the Debian package will not recommend one")
endif()

include(CPack)
