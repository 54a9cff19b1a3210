# Installs the build into PREFIX and checks what lands where, by the files
# and by install_manifest.txt.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=... -DPROGRAM_DIR=...
#         -DGAME=ON|OFF -P install_test.cmake

set(repo "${CMAKE_CURRENT_LIST_DIR}/../..")
set(app_id com.quorvane.Tessary)

file(REMOVE_RECURSE "${PREFIX}")
file(REMOVE "${BUILD_DIR}/install_manifest.txt")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(expected
  ${PROGRAM_DIR}/tvkhelp
  ${PROGRAM_DIR}/tvk.hlp
  share/applications/${app_id}.desktop
  share/applications/${app_id}.Help.desktop
  share/metainfo/${app_id}.metainfo.xml
  share/icons/hicolor/scalable/apps/${app_id}.svg
  share/man/man6/tessary.6.gz
  share/man/man6/tvkhelp.6.gz
  share/doc/tessary/copyright
  share/doc/tessary/README.md)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
endforeach()
if(GAME)
  list(APPEND expected ${PROGRAM_DIR}/tessary ${BINDIR}/tessary)
endif()
list(SORT expected)

# Everything installed is in the manifest, and nothing else is installed.
file(STRINGS "${BUILD_DIR}/install_manifest.txt" manifest)
set(listed)
foreach(path ${manifest})
  string(REPLACE "${PREFIX}/" "" path "${path}")
  list(APPEND listed "${path}")
endforeach()
list(SORT listed)
if(NOT listed STREQUAL expected)
  string(REPLACE ";" "\n  " listed_text "${listed}")
  string(REPLACE ";" "\n  " expected_text "${expected}")
  message(FATAL_ERROR "install_manifest.txt lists\n  ${listed_text}\nbut the layout is\n  ${expected_text}")
endif()
file(GLOB_RECURSE on_disk LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT on_disk)
if(NOT on_disk STREQUAL expected)
  message(FATAL_ERROR "installed files differ from the manifest: ${on_disk}")
endif()

file(READ "${repo}/app/tvk.hlp" shipped)
file(READ "${PREFIX}/${PROGRAM_DIR}/tvk.hlp" installed)
if(NOT installed STREQUAL shipped)
  message(FATAL_ERROR "the installed help file differs from the shipped one")
endif()

if(GAME)
  if(NOT IS_SYMLINK "${PREFIX}/${BINDIR}/tessary")
    message(FATAL_ERROR "${PREFIX}/${BINDIR}/tessary is not a link to the game")
  endif()
  file(REAL_PATH "${PREFIX}/${BINDIR}/tessary" linked)
  file(REAL_PATH "${PREFIX}/${PROGRAM_DIR}/tessary" game)
  if(NOT linked STREQUAL game)
    message(FATAL_ERROR "${BINDIR}/tessary leads to ${linked}, not ${game}")
  endif()
endif()

# The menu entry starts the game by name, whatever the prefix.
file(STRINGS "${PREFIX}/share/applications/${app_id}.desktop" desktop)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Tessary" "Exec=tessary"
             "Icon=${app_id}" "Categories=Game;CardGame;" "Actions=clearable;"
             "[Desktop Action clearable]" "Exec=tessary --clearable")
  list(FIND desktop "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${app_id}.desktop lacks the line ${line}")
  endif()
endforeach()
# The manual pages name the program folder below the prefix chosen only at
# install time, not the one the build was configured with.
set(program_folder "${PREFIX}/${PROGRAM_DIR}")
string(REPLACE "-" "\\-" roff_folder "${program_folder}")
foreach(page tessary tvkhelp)
  set(text "${BUILD_DIR}/installed-${page}.6")
  execute_process(COMMAND gzip -dc "${PREFIX}/share/man/man6/${page}.6.gz"
                  OUTPUT_FILE "${text}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${page}.6.gz does not unpack")
  endif()
  file(READ "${text}" page_text)
  string(FIND "${page_text}" ".I \"${roff_folder}/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${page}(6) does not name the program folder ${program_folder}/:\n${page_text}")
  endif()
  string(FIND "${page_text}" "@" left)
  if(NOT left EQUAL -1)
    message(FATAL_ERROR "${page}(6) holds a placeholder left unfilled")
  endif()
endforeach()

# The help viewer's hidden entry starts it with the help file, both named by
# their place below this prefix, quoted for the blank in it.
file(STRINGS "${PREFIX}/share/applications/${app_id}.Help.desktop" help_entry)
set(exec "Exec=\"${program_folder}/tvkhelp\" \"${program_folder}/tvk.hlp\"")
foreach(line "${exec}" "NoDisplay=true" "StartupWMClass=tvkhelp" "Icon=${app_id}")
  list(FIND help_entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${app_id}.Help.desktop lacks the line ${line}:\n${help_entry}")
  endif()
endforeach()
message(STATUS "install layout ok")
