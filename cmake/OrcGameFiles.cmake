# Where the program finds its own files (see app/headless/GameFiles.h): data/, sounds/ and fonts/
# under one folder, next to the binary in a build tree, under <prefix>/share/orcwatch once installed.
set(ORC_INSTALL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/orcwatch)
file(RELATIVE_PATH ORC_INSTALL_BIN_TO_SHARE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/orcwatch)

# The sounds are synthesised by the build (scripts/make_sounds.py, target orc_sounds) into this
# folder of the build tree.
set(ORC_SOUNDS_DIR ${PROJECT_BINARY_DIR}/sounds)

# orc_link_game_files(<folder>): make <folder> look like an installed share/orcwatch, with links
# into the source tree so edits to the tables show without a rebuild, and to the build's sounds.
function(orc_link_game_files folder)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${folder}/data SYMBOLIC)
  if(NOT folder STREQUAL ORC_SOUNDS_DIR AND NOT ${folder}/sounds STREQUAL ORC_SOUNDS_DIR)
    file(CREATE_LINK ${ORC_SOUNDS_DIR} ${folder}/sounds SYMBOLIC)
  endif()
endfunction()

# The DejaVu fonts the interface uses; shipped with an install when the build machine has them.
set(ORC_FONT_FILES "")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  find_file(ORC_FONT_${font} ${font} PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
  if(ORC_FONT_${font})
    list(APPEND ORC_FONT_FILES ${ORC_FONT_${font}})
  endif()
endforeach()
