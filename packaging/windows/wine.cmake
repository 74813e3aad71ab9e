# The Windows build's programs and tests run under Wine here: CTest starts
# each test through build-windows/wine-run.sh, which finds Qt's DLLs in the
# Windows Qt and MinGW's runtime where Debian installs it.
get_filename_component(MEVOLTA_WINDOWS_QT "${Qt6_DIR}/../../.." ABSOLUTE)
file(GLOB MEVOLTA_MINGW_GCC_DIR LIST_DIRECTORIES true /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
list(GET MEVOLTA_MINGW_GCC_DIR 0 MEVOLTA_MINGW_GCC_DIR)
set(MEVOLTA_MINGW_RUNTIME
    ${MEVOLTA_MINGW_GCC_DIR}/libstdc++-6.dll ${MEVOLTA_MINGW_GCC_DIR}/libgcc_s_seh-1.dll
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
# Under Wine the build machine's files are on drive Z:. A path without its
# drive would name the current drive, which a test may have moved to C:.
set(MEVOLTA_HOST_DRIVE Z:)
set(MEVOLTA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(MEVOLTA_WINE_PATH "Z:${MEVOLTA_WINDOWS_QT}/bin;Z:${MEVOLTA_MINGW_GCC_DIR};Z:/usr/x86_64-w64-mingw32/lib")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
# Programs run from the build folder find Qt's plugins in the Windows Qt and
# Qt's own Russian texts in Debian's package, as the installed program finds
# both beside itself.
foreach(dir . tests tools/mevolta-cli)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${dir}/qt.conf CONTENT
        "[Paths]\nPrefix=Z:${MEVOLTA_WINDOWS_QT}\nTranslations=Z:/usr/share/qt6/translations\n")
endforeach()
