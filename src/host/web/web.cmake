# The game as a web page, built with Emscripten (scripts/web.sh): the game,
# the machine and the browser host. Writes index.html, index.js, index.wasm
# and one data pack per language (index.data German, index-en.data English;
# the page loads only the chosen one into /data), their gzip copies, the
# offline worker, the manifests and the icons (site.cmake) into
# ZAVIK_WEB_SITE, a folder any static web server can serve.
set(ZAVIK_WEB_DATA "" CACHE PATH "The data directory the native data tool wrote")
set(ZAVIK_WEB_DATA_EN "${ZAVIK_WEB_DATA}-en" CACHE PATH "The English data directory it wrote beside it")
set(ZAVIK_WEB_ICONS "" CACHE PATH "The icon directory the native data tool wrote (zavik-data --icons)")
set(ZAVIK_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is written")
foreach(dir ZAVIK_WEB_DATA ZAVIK_WEB_DATA_EN)
  if(NOT EXISTS "${${dir}}/C_Z66.FNT")
    message(FATAL_ERROR "${dir} must name a built data directory (got '${${dir}}')")
  endif()
endforeach()
if(NOT EXISTS "${ZAVIK_WEB_ICONS}/hicolor/512x512")
  message(FATAL_ERROR "ZAVIK_WEB_ICONS must name the data tool's icon directory (got '${ZAVIK_WEB_ICONS}')")
endif()

set(web ${CMAKE_SOURCE_DIR}/src/host/web)
# The game's rings as the native build has them, without libpng (a page
# writes no PNG files), and the browser host on the machine.
set(ZAVIK_NO_PNG ON)
include(${CMAKE_SOURCE_DIR}/cmake/rings.cmake)
zavik_ring(zavik_host_web FOLDERS host/web DEPENDS zavik_machine)
foreach(ring zavik_machine zavik_gfx zavik_screens zavik_game zavik_host_web)
  if(NOT TARGET ${ring})
    continue()
  endif()
  get_target_property(type ${ring} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${ring} PRIVATE -Wall -Wextra -fexceptions)
  endif()
endforeach()

add_executable(zavik_web ${CMAKE_SOURCE_DIR}/src/web_main.cpp)
target_link_libraries(zavik_web PRIVATE zavik_game zavik_host_web)
target_compile_definitions(zavik_web PRIVATE ZAVIK_VERSION="${PROJECT_VERSION}")
# Closing the window is an exception on the desktop; the code keeps its
# try blocks, so exceptions are on here too.
target_compile_options(zavik_web PRIVATE -Wall -Wextra -fexceptions)
target_link_options(zavik_web PRIVATE
  -fexceptions
  # The game's screens are loops that wait; Asyncify lets each wait hand the
  # thread back to the browser.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  # The data comes in the page's own pack, written into /data before main.
  -sFORCE_FILESYSTEM=1
  --pre-js ${web}/web_pre.js)
set_target_properties(zavik_web PROPERTIES
  OUTPUT_NAME index SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ZAVIK_WEB_SITE}
  LINK_DEPENDS "${web}/web_pre.js")

# The packs, the page and the rest of the folder; a changed data file packs
# again without linking the program again.
file(GLOB ZAVIK_WEB_DATA_FILES CONFIGURE_DEPENDS ${ZAVIK_WEB_DATA}/* ${ZAVIK_WEB_DATA_EN}/*)
add_custom_command(
  OUTPUT ${ZAVIK_WEB_SITE}/index.html ${ZAVIK_WEB_SITE}/index.data ${ZAVIK_WEB_SITE}/index-en.data
  COMMAND ${CMAKE_COMMAND} -DWEB=${web} -DSITE=${ZAVIK_WEB_SITE} -DICONS=${ZAVIK_WEB_ICONS}
          -DDATA_DE=${ZAVIK_WEB_DATA} -DDATA_EN=${ZAVIK_WEB_DATA_EN} -P ${web}/site.cmake
  DEPENDS zavik_web ${web}/site.cmake ${web}/index.html ${web}/sw.js ${web}/manifest.webmanifest
          ${ZAVIK_WEB_DATA_FILES}
  COMMENT "Packing the data sets and writing the page"
  VERBATIM)
add_custom_target(zavik_site ALL DEPENDS ${ZAVIK_WEB_SITE}/index.html)
