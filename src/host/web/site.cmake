# Finishes the page's folder after the link (cmake -P, with WEB the page's
# sources, SITE the folder, ICONS the data tool's icon folder):
# - index.wasm and index.data also as gzip files, which the page unpacks
#   itself, so a plain static server sends them small;
# - a build version from the contents, carried by every file's query string,
#   so an old cached file never meets a new one;
# - index.html with the version and the data file's size and SHA-256, checked
#   before the game starts;
# - the offline worker, the web app manifest and its icons.
foreach(var WEB SITE ICONS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "site.cmake needs -D${var}=...")
  endif()
endforeach()

foreach(file index.data index.wasm)
  file(ARCHIVE_CREATE OUTPUT ${SITE}/${file}.gz PATHS ${SITE}/${file}
       FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
endforeach()

file(SIZE ${SITE}/index.data ZAVIK_DATA_SIZE)
file(SIZE ${SITE}/index.wasm ZAVIK_WASM_SIZE)
file(SIZE ${SITE}/index.data.gz ZAVIK_DATA_GZ_SIZE)
file(SIZE ${SITE}/index.wasm.gz ZAVIK_WASM_GZ_SIZE)
file(SHA256 ${SITE}/index.data ZAVIK_DATA_SHA256)

set(contents "")
foreach(file ${SITE}/index.js ${SITE}/index.wasm ${SITE}/index.data ${WEB}/index.html ${WEB}/sw.js
             ${WEB}/manifest.webmanifest)
  file(SHA256 ${file} sum)
  string(APPEND contents ${sum})
endforeach()
string(SHA256 contents "${contents}")
string(SUBSTRING ${contents} 0 12 ZAVIK_BUILD)

# The icons a browser offers when the page is installed.
set(ZAVIK_ICON_FILES "")
foreach(size 192 512)
  file(COPY_FILE ${ICONS}/hicolor/${size}x${size}/apps/de.kraventix.Zavik.png ${SITE}/icon-${size}.png
       ONLY_IF_DIFFERENT)
  string(APPEND ZAVIK_ICON_FILES "'icon-${size}.png', ")
endforeach()

configure_file(${WEB}/index.html ${SITE}/index.html @ONLY)
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)
configure_file(${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest @ONLY)
