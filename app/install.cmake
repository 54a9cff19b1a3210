# cmake --install: the game keeps its files together in one program folder,
# since it finds its help viewer and help file (and, where it may write
# there, keeps its score file) beside itself:
#   <TESSARY_INSTALL_PROGRAM_DIR>/  tessary, tvkhelp, tvk.hlp
#   <TESSARY_INSTALL_BINDIR>/tessary  a symbolic link to the game
# The menu entry, icons and manual pages: packaging/.

install(TARGETS tvkhelp RUNTIME DESTINATION ${TESSARY_INSTALL_PROGRAM_DIR} COMPONENT tessary)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/tvk.hlp
        DESTINATION ${TESSARY_INSTALL_PROGRAM_DIR} COMPONENT tessary)

if(TARGET tessary)
  install(TARGETS tessary RUNTIME DESTINATION ${TESSARY_INSTALL_PROGRAM_DIR} COMPONENT tessary)

  # The link is made in the build tree and installed like a file, so that it
  # is listed in install_manifest.txt. Between two folders below the prefix
  # it is relative, which keeps it right for a prefix chosen at install time
  # (cmake --install --prefix) and under DESTDIR.
  cmake_path(ABSOLUTE_PATH TESSARY_INSTALL_BINDIR BASE_DIRECTORY "/" NORMALIZE
             OUTPUT_VARIABLE _bin)
  cmake_path(ABSOLUTE_PATH TESSARY_INSTALL_PROGRAM_DIR BASE_DIRECTORY "/" NORMALIZE
             OUTPUT_VARIABLE _program)
  if(_bin STREQUAL _program)
    message(FATAL_ERROR "TESSARY_INSTALL_BINDIR and TESSARY_INSTALL_PROGRAM_DIR must differ: "
                        "the link would replace the game")
  endif()
  if(IS_ABSOLUTE "${TESSARY_INSTALL_BINDIR}" OR IS_ABSOLUTE "${TESSARY_INSTALL_PROGRAM_DIR}")
    cmake_path(ABSOLUTE_PATH TESSARY_INSTALL_PROGRAM_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
               NORMALIZE OUTPUT_VARIABLE _target)
    set(_target "${_target}/tessary")
  else()
    file(RELATIVE_PATH _target "${_bin}" "${_program}/tessary")
  endif()
  set(_link ${CMAKE_CURRENT_BINARY_DIR}/link/tessary)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/link)
  file(CREATE_LINK "${_target}" "${_link}" SYMBOLIC)
  install(FILES ${_link} DESTINATION ${TESSARY_INSTALL_BINDIR} COMPONENT tessary)
endif()
