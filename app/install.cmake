# cmake --install: the game keeps its files together in one program folder,
# since it reads its help file and keeps its score file beside itself:
#   <prefix>/lib/tessary/    tessary, tvkhelp, tvk.hlp (and TVKSCR.DAT later)
#   <prefix>/bin/tessary     a symbolic link to the game
#   <prefix>/share/applications/tessary.desktop
#   <prefix>/share/icons/hicolor/32x32/apps/tessary.png

set(TESSARY_INSTALL_PROGRAM_DIR "lib/tessary" CACHE STRING
    "Folder below the prefix for the game, its help viewer and help file")

install(TARGETS tvkhelp RUNTIME DESTINATION ${TESSARY_INSTALL_PROGRAM_DIR} COMPONENT tessary)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/tvk.hlp
        DESTINATION ${TESSARY_INSTALL_PROGRAM_DIR} COMPONENT tessary)

# The icon is the assets' 32 x 32 picture, wherever the assets keep it.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/../assets/icon.png
        DESTINATION share/icons/hicolor/32x32/apps RENAME tessary.png
        COMPONENT tessary OPTIONAL)

if(TARGET tessary)
  install(TARGETS tessary RUNTIME DESTINATION ${TESSARY_INSTALL_PROGRAM_DIR} COMPONENT tessary)

  # Written at install time: the prefix may be chosen then (--prefix), and
  # the menu entry must name the installed program by its absolute path.
  install(CODE "set(TESSARY_INSTALL_PROGRAM_DIR \"${TESSARY_INSTALL_PROGRAM_DIR}\")"
          COMPONENT tessary)
  install(CODE [[
    set(_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(_program "${CMAKE_INSTALL_PREFIX}/${TESSARY_INSTALL_PROGRAM_DIR}/tessary")

    file(MAKE_DIRECTORY "${_root}/bin")
    file(RELATIVE_PATH _target "${CMAKE_INSTALL_PREFIX}/bin" "${_program}")
    message(STATUS "Installing: ${_root}/bin/tessary -> ${_target}")
    file(REMOVE "${_root}/bin/tessary")
    file(CREATE_LINK "${_target}" "${_root}/bin/tessary" SYMBOLIC)

    set(_exec "${_program}")
    if(_exec MATCHES "[ \"'\\\\$`]")
      string(REPLACE "\\" "\\\\\\\\" _exec "${_exec}")
      string(REPLACE "\"" "\\\\\"" _exec "${_exec}")
      string(REPLACE "$" "\\\\$" _exec "${_exec}")
      string(REPLACE "`" "\\\\`" _exec "${_exec}")
      set(_exec "\"${_exec}\"")
    endif()
    set(_desktop "${_root}/share/applications/tessary.desktop")
    message(STATUS "Installing: ${_desktop}")
    file(WRITE "${_desktop}" "[Desktop Entry]
Type=Application
Version=1.0
Name=Tessary
Name[ja]=テッサリー
GenericName=Pyramid patience
GenericName[ja]=ピラミッド ソリティア
Comment=Remove the pyramid's cards in pairs totalling 13
Comment[ja]=合計が 13 になる 2 枚を取り除いてピラミッドを崩すトランプ ゲーム
Exec=${_exec}
Icon=tessary
Terminal=false
Categories=Game;CardGame;
")
  ]] COMPONENT tessary)
endif()
