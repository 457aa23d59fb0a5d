# One static library per ring of src/. Each links only the rings below it,
# so code that includes against the rings does not link. A new folder is
# one line below.
#
#   zavik_ring(TARGET FOLDERS folder... [DEPENDS target...] [EXCLUDE regex])
#
# FOLDERS are under src/ and not searched recursively (src/host holds only
# the file storage). A ring whose folders hold no sources yet is an interface
# library, so the rings above can already name it.
function(zavik_ring target)
  cmake_parse_arguments(RING "" "EXCLUDE" "FOLDERS;DEPENDS" ${ARGN})
  set(sources)
  foreach(folder ${RING_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(RING_EXCLUDE AND sources)
    list(FILTER sources EXCLUDE REGEX "${RING_EXCLUDE}")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${RING_DEPENDS})
    # Every object of the ring linked with only the rings below it: code that
    # reaches above its ring fails here, even where nothing calls it yet.
    # The plain build checks this; the sanitizer and fuzz builds need not.
    if(NOT EMSCRIPTEN AND NOT ZAVIK_SANITIZE AND NOT ZAVIK_FUZZ)
      add_executable(${target}_links ${CMAKE_SOURCE_DIR}/cmake/ring_links.cpp)
      target_link_libraries(${target}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${RING_DEPENDS})
  endif()
endfunction()

# The game's rings, from the bottom. Without libpng (the browser) the PNG
# writer writes nothing.
if(ZAVIK_NO_PNG)
  zavik_ring(zavik_machine FOLDERS machine EXCLUDE "/png_writer\\.cpp$")
else()
  zavik_ring(zavik_machine FOLDERS machine EXCLUDE "/png_writer_none\\.cpp$" DEPENDS PNG::PNG)
endif()
zavik_ring(zavik_gfx FOLDERS gfx input DEPENDS zavik_machine)
# The game's content, data only: what the game loads and the tools make.
zavik_ring(zavik_content FOLDERS content DEPENDS zavik_gfx)
zavik_ring(zavik_screens FOLDERS text scene scores board DEPENDS zavik_gfx zavik_content)
zavik_ring(zavik_game FOLDERS game DEPENDS zavik_screens zavik_content)
