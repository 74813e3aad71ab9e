# The Windows build's file properties and its install folder, which
# scripts/build-windows.sh turns into the installer and the portable zip:
#
#   <prefix>/mevolta.exe, mevolta-cli.exe      the programs
#   <prefix>/mevolta-pdf.exe                   the tool's PDF exports
#   <prefix>/mevolta.ico                       the program's icon
#   Qt's and MinGW's DLLs, plugins/, translations/, qt.conf
#                                              (added by the deploy step)

# Version and icon in each program's file properties.
function(mevolta_windows_resource target description)
    set(MEVOLTA_RC_NAME ${target})
    set(MEVOLTA_RC_DESCRIPTION ${description})
    set(MEVOLTA_ICON ${PROJECT_SOURCE_DIR}/resources/icons/icons/mevolta1.ico)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${CMAKE_BINARY_DIR}/packaging/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/packaging/${target}.rc)
endfunction()
mevolta_windows_resource(mevolta "Mevolta: programs of the EMS suit")
mevolta_windows_resource(mevolta-cli "Mevolta command-line tool")
mevolta_windows_resource(mevolta-pdf "Mevolta command-line tool: PDF export")

install(TARGETS mevolta mevolta-cli mevolta-pdf RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/icons/mevolta1.ico DESTINATION . RENAME mevolta.ico)
