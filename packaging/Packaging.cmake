# Install rules and the Debian packages: `orvanel` (the program, its menu entry,
# icon and AppStream metadata) and `orvanel-site` (the content-site tool, for
# content-site maintainers only). Built by scripts/package.sh.
include(GNUInstallDirs)

# One application id for the desktop file, the metadata, the icon name and the
# window's desktop file name.
set(ORVANEL_APP_ID "org.orvanel.Orvanel")
# The X11 class Qt gives our windows: the application name.
set(ORVANEL_WM_CLASS "Orvanel")
set(ORVANEL_MAINTAINER_NAME "Équipe Orvanel")
set(ORVANEL_MAINTAINER "${ORVANEL_MAINTAINER_NAME} <equipe@orvanel.org>")
set(ORVANEL_HOMEPAGE "https://orvanel.org/")
set(ORVANEL_SCREENSHOT_URL "https://orvanel.org/captures/selection.png")
# No licence has been granted: the metadata says so in SPDX terms.
set(ORVANEL_LICENSE "LicenseRef-proprietary")
# Date of this version, for the metadata and the Debian changelog (not the build
# date, so that two builds of one version give the same files).
set(ORVANEL_RELEASE_DATE "2026-12-10")
set(ORVANEL_RELEASE_DATE_RFC2822 "Thu, 10 Dec 2026 12:00:00 +0000")

target_compile_definitions(orvanel PRIVATE ORVANEL_APP_ID="${ORVANEL_APP_ID}")

set(pkg_src ${CMAKE_CURRENT_LIST_DIR})
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)

configure_file(${pkg_src}/orvanel.desktop.in ${pkg_out}/${ORVANEL_APP_ID}.desktop @ONLY)
configure_file(${pkg_src}/orvanel.metainfo.xml.in ${pkg_out}/${ORVANEL_APP_ID}.metainfo.xml @ONLY)
configure_file(${pkg_src}/copyright.in ${pkg_out}/copyright @ONLY)
foreach(PACKAGE orvanel orvanel-site)
  configure_file(${pkg_src}/changelog.in ${pkg_out}/${PACKAGE}/changelog @ONLY)
endforeach()

# The icon at every hicolor size, drawn by our pictures tool at build time, so
# that it always follows the drawing code (the window icon is the 256 one).
set(icon_sizes 16 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${pkg_out}/icons/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:orvanel-pictures> --icons ${pkg_out}/icons
  DEPENDS orvanel-pictures
  COMMENT "Drawing the desktop icon"
  VERBATIM)

# Debian wants manual pages and changelogs compressed with gzip -9n (no name,
# no time stamp). The output folder is made here: Ninja makes it on its own,
# Make does not.
set(gz_files)
function(orvanel_gzip source output)
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
  set(gz_files ${gz_files} ${output} PARENT_SCOPE)
endfunction()
orvanel_gzip(${pkg_src}/orvanel.1 ${pkg_out}/man/orvanel.1.gz)
orvanel_gzip(${pkg_src}/orvanel.fr.1 ${pkg_out}/man/fr/orvanel.1.gz)
orvanel_gzip(${pkg_src}/orvanel-site.1 ${pkg_out}/man/orvanel-site.1.gz)
foreach(PACKAGE orvanel orvanel-site)
  orvanel_gzip(${pkg_out}/${PACKAGE}/changelog ${pkg_out}/${PACKAGE}/changelog.gz)
endforeach()

add_custom_target(orvanel_package_files ALL DEPENDS ${icon_files} ${gz_files})

# The program.
install(TARGETS orvanel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${pkg_out}/${ORVANEL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${pkg_out}/${ORVANEL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
foreach(size ${icon_sizes})
  install(FILES ${pkg_out}/icons/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${ORVANEL_APP_ID}.png COMPONENT program)
endforeach()
install(FILES ${pkg_out}/man/orvanel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT program)
install(FILES ${pkg_out}/man/fr/orvanel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1
  COMPONENT program)
install(FILES ${pkg_out}/copyright ${pkg_out}/orvanel/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvanel COMPONENT program)

# The content-site tool.
install(TARGETS orvanel-site RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT site)
install(FILES ${pkg_out}/man/orvanel-site.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT site)
install(FILES ${pkg_out}/copyright ${pkg_out}/orvanel-site/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvanel-site COMPONENT site)

# CPack: one .deb per component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ORVANEL_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ORVANEL_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL program site)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVANEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME orvanel)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION misc)
# Qt's own dialogs (files, print preview) in French; the program runs without.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
  "client for an online database of historical heraldic registers
Orvanel is a desktop client, with a French user interface, for an online
database of historical heraldic registers. At start-up it downloads the index
of the registers from the content server, then lets the user narrow the
registers down by region, register and name, by classification, or by
community, rubric and towns; it shows the register pages and the scanned
plates of the server.
.
The address of the content server and the account are built into the
package.")

set(CPACK_DEBIAN_SITE_PACKAGE_NAME orvanel-site)
set(CPACK_DEBIAN_SITE_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_SITE_DESCRIPTION
  "tool to make and inspect Orvanel content sites
orvanel-site generates complete sample content sites for the Orvanel client
(index files, register pages and plates), scrambles and unscrambles index
lines, checks a site over HTTP and prints the lists the client builds from it.
Only content-site maintainers need it.")

include(CPack)
