# The SDL libraries of the browser build, as one target named like the desktop's pkg-config
# target, so the engine links them the same way. tools/web/build.sh builds them into
# TRB_WEB_PREFIX from Debian's source packages.
set(TRB_WEB_PREFIX "" CACHE PATH "Where tools/web/build.sh installed the WebAssembly libraries")
if(NOT TRB_WEB_PREFIX OR NOT EXISTS "${TRB_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TRB_WEB_PREFIX must name the libraries built by tools/web/build.sh")
endif()
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TRB_WEB_PREFIX}/include/SDL2;${TRB_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES
    "${TRB_WEB_PREFIX}/lib/libSDL2_ttf.a;${TRB_WEB_PREFIX}/lib/libSDL2_mixer.a;${TRB_WEB_PREFIX}/lib/libSDL2_image.a;${TRB_WEB_PREFIX}/lib/libfreetype.a;${TRB_WEB_PREFIX}/lib/libSDL2.a")
