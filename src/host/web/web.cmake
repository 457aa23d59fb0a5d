# The game as a web page, built with Emscripten (scripts/web.sh): the game,
# the machine and the browser host; the data set of the chosen language is
# loaded as /data. Writes index.html (the page, as it is), index.js,
# index.wasm, and per language a data package with its loader (German
# index.data and index.data.js, English index-en.data and index-en.data.js)
# into ZAVIK_WEB_SITE, a folder any static web server can serve.
set(ZAVIK_WEB_DATA "" CACHE PATH "The data directory the native data tool wrote")
set(ZAVIK_WEB_DATA_EN "${ZAVIK_WEB_DATA}-en" CACHE PATH "The English data directory beside it")
set(ZAVIK_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is written")
foreach(dir ZAVIK_WEB_DATA ZAVIK_WEB_DATA_EN)
  if(NOT EXISTS "${${dir}}/C_Z66.FNT")
    message(FATAL_ERROR "${dir} must name a built data directory (got '${${dir}}')")
  endif()
endforeach()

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
  # The data comes in a package of its own, loaded by the page.
  -sFORCE_FILESYSTEM=1
  --pre-js ${web}/web_pre.js)
set_target_properties(zavik_web PROPERTIES
  OUTPUT_NAME index SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ZAVIK_WEB_SITE}
  LINK_DEPENDS "${web}/web_pre.js;${web}/index.html")
add_custom_command(TARGET zavik_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${ZAVIK_WEB_SITE}/index.html)

# One data package per language; the page loads only the one it speaks.
find_program(ZAVIK_FILE_PACKAGER file_packager HINTS ${EMSCRIPTEN_ROOT_PATH}/tools /usr/share/emscripten/tools REQUIRED)
set(packages)
foreach(language de en)
  if(language STREQUAL "de")
    set(dir ${ZAVIK_WEB_DATA})
    set(name index.data)
  else()
    set(dir ${ZAVIK_WEB_DATA_EN})
    set(name index-${language}.data)
  endif()
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*)
  add_custom_command(
    OUTPUT ${ZAVIK_WEB_SITE}/${name} ${ZAVIK_WEB_SITE}/${name}.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZAVIK_WEB_SITE}
    COMMAND ${ZAVIK_FILE_PACKAGER} ${ZAVIK_WEB_SITE}/${name} --preload ${dir}@/data
            --js-output=${ZAVIK_WEB_SITE}/${name}.js
    DEPENDS ${files}
    COMMENT "Packing the data set ${dir} as ${name}"
    VERBATIM)
  list(APPEND packages ${ZAVIK_WEB_SITE}/${name})
endforeach()
add_custom_target(zavik_web_data ALL DEPENDS ${packages})
