# Installs the game's component into PREFIX and checks what lands where.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DGAME=ON|OFF -P install_test.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" --component tessary
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

function(expect_file path)
  if(NOT EXISTS "${PREFIX}/${path}" OR IS_DIRECTORY "${PREFIX}/${path}")
    message(FATAL_ERROR "missing after install: ${PREFIX}/${path}")
  endif()
endfunction()

set(program_dir "${PREFIX}/lib/tessary")
expect_file(lib/tessary/tvkhelp)
expect_file(lib/tessary/tvk.hlp)
file(READ "${CMAKE_CURRENT_LIST_DIR}/../../app/tvk.hlp" shipped)
file(READ "${program_dir}/tvk.hlp" installed)
if(NOT installed STREQUAL shipped)
  message(FATAL_ERROR "the installed help file differs from the shipped one")
endif()

if(GAME)
  expect_file(lib/tessary/tessary)
  if(NOT IS_SYMLINK "${PREFIX}/bin/tessary")
    message(FATAL_ERROR "${PREFIX}/bin/tessary is not a link to the game")
  endif()
  file(REAL_PATH "${PREFIX}/bin/tessary" linked)
  file(REAL_PATH "${program_dir}/tessary" game)
  if(NOT linked STREQUAL game)
    message(FATAL_ERROR "bin/tessary leads to ${linked}, not ${game}")
  endif()

  expect_file(share/applications/tessary.desktop)
  file(READ "${PREFIX}/share/applications/tessary.desktop" desktop)
  set(desktop "\n${desktop}")
  # The prefix holds a blank, so the path is quoted.
  foreach(expected
      "[Desktop Entry]" "Type=Application" "Name=Tessary" "Name[ja]=テッサリー"
      "Exec=\"${program_dir}/tessary\"" "Icon=tessary" "Categories=Game;CardGame;")
    string(FIND "${desktop}" "\n${expected}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "tessary.desktop lacks the line ${expected}:${desktop}")
    endif()
  endforeach()
endif()

if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/../../assets/icon.png")
  expect_file(share/icons/hicolor/32x32/apps/tessary.png)
endif()
message(STATUS "install layout ok")
