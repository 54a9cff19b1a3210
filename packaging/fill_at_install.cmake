# Part of `cmake --install` (see CMakeLists.txt here): fills in the manual
# pages and the help viewer's desktop entry with the program folder below the
# prefix of this install. Given:
#   TESSARY_FILL_SOURCE       this folder
#   TESSARY_FILL_OUTPUT       where the filled files go
#   TESSARY_FILL_PROGRAM_DIR  the program folder, below the prefix or absolute
#   TESSARY_FILL_SCORES_IN_USER_FOLDER  the build's TESSARY_SCORES_IN_USER_FOLDER
#   TESSARY_FILL_VERSION, TESSARY_FILL_DATE, TESSARY_FILL_GZIP

cmake_path(ABSOLUTE_PATH TESSARY_FILL_PROGRAM_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           NORMALIZE OUTPUT_VARIABLE _program_dir)
string(REGEX REPLACE "/+$" "" _program_dir "${_program_dir}")

# In roff, inside a quoted argument: a backslash is \e, a quote is doubled,
# and a hyphen in a path is a plain minus sign.
set(_roff "${_program_dir}")
string(REPLACE "\\" "\\e" _roff "${_roff}")
string(REPLACE "\"" "\"\"" _roff "${_roff}")
string(REPLACE "-" "\\-" _roff "${_roff}")

# An argument of a desktop entry's Exec key: quoted where it holds a reserved
# character (with \ " ` $ escaped inside the quotes), % doubled; then, as for
# any string value, every backslash doubled.
function(desktop_exec_argument value out)
  set(arg "${value}")
  string(REPLACE "%" "%%" arg "${arg}")
  if(arg MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\" arg "${arg}")
    string(REPLACE "\"" "\\\"" arg "${arg}")
    string(REPLACE "`" "\\`" arg "${arg}")
    string(REPLACE "$" "\\$" arg "${arg}")
    set(arg "\"${arg}\"")
  endif()
  string(REPLACE "\\" "\\\\" arg "${arg}")
  set(${out} "${arg}" PARENT_SCOPE)
endfunction()
desktop_exec_argument("${_program_dir}/tvkhelp" _viewer)
desktop_exec_argument("${_program_dir}/tvk.hlp" _help_file)

set(PROJECT_VERSION "${TESSARY_FILL_VERSION}")
set(TESSARY_RELEASE_DATE "${TESSARY_FILL_DATE}")
set(TESSARY_PROGRAM_DIR_ROFF "${_roff}")
# Where the score table is kept, as the manual page says it.
if(TESSARY_FILL_SCORES_IN_USER_FOLDER)
  set(TESSARY_SCORE_PLACE_ROFF "It is always kept in the player's own folder, below.")
else()
  set(TESSARY_SCORE_PLACE_ROFF
"It is kept in the program folder when the player can write to that folder,
no other user can, and any
.I TVKSCR.DAT
or
.I TVKSCR.DAT.bak
already in it is a plain file the player may write; otherwise in the player's
own folder, below, where a save that fails in the program folder goes too.")
endif()
set(TESSARY_HELP_EXEC "${_viewer} ${_help_file}")
configure_file("${TESSARY_FILL_SOURCE}/com.quorvane.Tessary.Help.desktop.in"
               "${TESSARY_FILL_OUTPUT}/com.quorvane.Tessary.Help.desktop" @ONLY)

# Compressed as Debian wants manual pages: gzip -9 without a name or time
# stamp in the header.
foreach(_page tessary tvkhelp)
  configure_file("${TESSARY_FILL_SOURCE}/${_page}.6.in" "${TESSARY_FILL_OUTPUT}/${_page}.6" @ONLY)
  execute_process(COMMAND "${TESSARY_FILL_GZIP}" -9nc "${TESSARY_FILL_OUTPUT}/${_page}.6"
                  OUTPUT_FILE "${TESSARY_FILL_OUTPUT}/${_page}.6.gz" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "gzip of ${_page}.6 failed: ${_rc}")
  endif()
endforeach()
