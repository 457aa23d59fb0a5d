# Finishes the page's folder after the link (cmake -P, with WEB the page's
# sources, SITE the folder, ICONS the data tool's icon folder, DATA_DE and
# DATA_EN the two data sets):
# - per language one data pack: a text index of "NAME SIZE" lines and an
#   empty line, then the files one after another (the page writes them into
#   /data before the game starts);
# - index.wasm and the packs also as gzip files, which the page unpacks
#   itself, so a plain static server sends them small;
# - a build version from the contents, carried by every file's query string,
#   so an old cached file never meets a new one;
# - index.html with the version and each pack's size and SHA-256, checked
#   before the game starts;
# - the offline worker, the web app manifest per language and its icons.
foreach(var WEB SITE ICONS DATA_DE DATA_EN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "site.cmake needs -D${var}=...")
  endif()
endforeach()

function(write_pack dir pack)
  file(GLOB files LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  list(SORT files)
  set(index "")
  set(paths "")
  foreach(name ${files})
    # The index is one line per file: names with spaces or line breaks
    # cannot be in it (the data tool writes none).
    if(name MATCHES "[ \n\r]")
      message(FATAL_ERROR "${dir}/${name}: a data file name with a space cannot be packed")
    endif()
    file(SIZE ${dir}/${name} size)
    string(APPEND index "${name} ${size}\n")
    list(APPEND paths ${dir}/${name})
  endforeach()
  file(WRITE ${pack}.index "${index}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${pack}.index ${paths}
                  OUTPUT_FILE ${pack} RESULT_VARIABLE failed)
  file(REMOVE ${pack}.index)
  if(failed)
    message(FATAL_ERROR "packing ${dir} into ${pack} failed")
  endif()
endfunction()
write_pack(${DATA_DE} ${SITE}/index.data)
write_pack(${DATA_EN} ${SITE}/index-en.data)

foreach(file index.data index-en.data index.wasm)
  file(ARCHIVE_CREATE OUTPUT ${SITE}/${file}.gz PATHS ${SITE}/${file}
       FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
endforeach()

file(SIZE ${SITE}/index.wasm ZAVIK_WASM_SIZE)
file(SIZE ${SITE}/index.wasm.gz ZAVIK_WASM_GZ_SIZE)
foreach(language de en)
  if(language STREQUAL "de")
    set(pack index.data)
  else()
    set(pack index-${language}.data)
  endif()
  file(SIZE ${SITE}/${pack} size)
  file(SIZE ${SITE}/${pack}.gz packed)
  file(SHA256 ${SITE}/${pack} sum)
  string(APPEND ZAVIK_PACKS "${language}: { file: '${pack}', size: ${size}, packedSize: ${packed}, sha256: '${sum}' }, ")
endforeach()

set(contents "")
foreach(file ${SITE}/index.js ${SITE}/index.wasm ${SITE}/index.data ${SITE}/index-en.data ${WEB}/index.html
             ${WEB}/sw.js ${WEB}/manifest.webmanifest)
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
# The icon browsers ask for by name where a document names none.
file(COPY_FILE ${ICONS}/favicon.ico ${SITE}/favicon.ico ONLY_IF_DIFFERENT)
string(APPEND ZAVIK_ICON_FILES "'favicon.ico', ")

# The manifest speaks the page's language.
set(ZAVIK_MANIFEST_LANG de)
set(ZAVIK_MANIFEST_DESCRIPTION "Ein Puzzle auf 7 × 7 Feldern: Felder anklicken, bis das Brett dem Muster gleicht.")
configure_file(${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest @ONLY)
set(ZAVIK_MANIFEST_LANG en)
set(ZAVIK_MANIFEST_DESCRIPTION "A puzzle on 7 × 7 squares: click squares until the board matches the pattern.")
configure_file(${WEB}/manifest.webmanifest ${SITE}/manifest-en.webmanifest @ONLY)

configure_file(${WEB}/index.html ${SITE}/index.html @ONLY)
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)
