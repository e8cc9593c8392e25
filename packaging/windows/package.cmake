# The Windows programs as an installer (NSIS) and a portable zip of the same
# files: the programs, the icon, and the DLLs and plugins of the Qt SDK that
# they load, all in bin/, where Qt looks for its plugins beside the program.
# check-package compares the zip with expected-files.

set(programs orvix-console orvixctl)
install(TARGETS ${programs})

# The Qt SDK the programs were built with (<sdk>/lib/cmake/Qt6).
cmake_path(GET Qt6_DIR PARENT_PATH qt_sdk)
cmake_path(GET qt_sdk PARENT_PATH qt_sdk)
cmake_path(GET qt_sdk PARENT_PATH qt_sdk)

# What the programs import, and what those import in turn, from the SDK's
# bin/; the two plugins that Qt loads at start on Windows: the windows
# platform and the native style (without it the widgets fall back to the
# plain "Windows" look). Nothing here reads SVG, so Qt's SVG plugins and
# Qt6Svg stay out: the icon is painted by code.
set(runtime_dlls
    Qt6Core Qt6Gui Qt6Widgets Qt6Network Qt6SerialPort Qt6Charts
    libstdc++-6 libgcc_s_seh-1 libwinpthread-1)
set(plugins platforms/qwindows styles/qwindowsvistastyle)
foreach(dll ${runtime_dlls})
    set(file ${qt_sdk}/bin/${dll}.dll)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "The Qt SDK has no ${dll}.dll: ${file}")
    endif()
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
foreach(plugin ${plugins})
    set(file ${qt_sdk}/plugins/${plugin}.dll)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "The Qt SDK has no plugin ${plugin}: ${file}")
    endif()
    cmake_path(GET plugin PARENT_PATH folder)
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_BINDIR}/${folder})
endforeach()

# The icon of the Start menu entry, the installer and "Apps": the window
# icon's pictures, painted under Wine by orvix-icon-files, in one .ico.
find_program(WINE wine REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
# The largest goes in as PNG, as Windows reads it: as a bitmap it would take
# a quarter of a megabyte.
set(ico_sizes 16 24 32 48 64 128)
set(ico_dir ${CMAKE_CURRENT_BINARY_DIR}/ico)
set(ico ${CMAKE_CURRENT_BINARY_DIR}/orvix-console.ico)
set(ico_pngs)
foreach(size ${ico_sizes})
    list(APPEND ico_pngs ${ico_dir}/${size}x${size}/apps/orvix-console.png)
endforeach()
# As Wine's drive Z: shows it.
string(REPLACE "/" "\\" qt_sdk_windows "Z:${qt_sdk}")
add_custom_command(OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine WINEDEBUG=-all
            WINEDLLOVERRIDES=mscoree,mshtml= "WINEPATH=${qt_sdk_windows}\\bin"
            "WINEQT_PLUGIN_PATH=${qt_sdk_windows}\\plugins"
            ${WINE} $<TARGET_FILE:orvix-icon-files> ${ico_dir} orvix-console ${ico_sizes} 256
    COMMAND ${ICOTOOL} --create --output=${ico} ${ico_pngs} --raw=${ico_dir}/256x256/apps/orvix-console.png
    DEPENDS orvix-icon-files VERBATIM)
add_custom_target(orvix-windows-icon ALL DEPENDS ${ico})
install(FILES ${ico} DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Orvix debugger")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/copyright)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME "Orvix debugger")
set(CPACK_NSIS_DISPLAY_NAME "Orvix debugger")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit installer for 64-bit programs; it also runs where Wine has no 32-bit half.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MUI_ICON ${ico})
set(CPACK_NSIS_MUI_UNIICON ${ico})
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\orvix-console.ico")
# The Start menu entry, with the icon; the uninstaller's entry CPack makes itself.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Orvix debugger.lnk' '$INSTDIR\\\\bin\\\\orvix-console.exe' '' '$INSTDIR\\\\bin\\\\orvix-console.ico'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Orvix debugger.lnk'")
include(CPack)
