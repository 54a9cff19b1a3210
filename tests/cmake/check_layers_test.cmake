# The layer check (cmake/check_layers.cmake) on small trees of its own, each
# holding one including file and the files it includes, against the real
# layer table: whether it passes, and the faults it names.
#   cmake -DCHECK=<check_layers.cmake> -DWORK_DIR=<scratch folder> -P check_layers_test.cmake

cmake_minimum_required(VERSION 3.22)

set(_failures "")

# layer_case(<name> FILE <path> LINES <line>... [ABSENT <path>...] [EXPECT <fault>...])
# Writes <path> with the given lines ("<semi>" stands for a semicolon, "<blank>"
# for an empty line, which a list of arguments cannot hold) and
# every file they include except the ABSENT ones, runs the check, and wants
# exactly the EXPECT faults: none means the check must pass.
function(layer_case name)
  cmake_parse_arguments(_case "" "FILE" "LINES;ABSENT;EXPECT" ${ARGN})
  set(_tree "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${_tree}")
  set(_text "")
  foreach(_line IN LISTS _case_LINES)
    string(REPLACE "<semi>" ";" _line "${_line}")
    string(REPLACE "<blank>" "" _line "${_line}")
    string(APPEND _text "${_line}\n")
    if(_line MATCHES "^[ ]*#[ ]*include [<\"]([^>\"]+)[>\"]" AND NOT CMAKE_MATCH_1 IN_LIST _case_ABSENT)
      file(WRITE "${_tree}/${CMAKE_MATCH_1}" "#pragma once\n")
    endif()
  endforeach()
  file(WRITE "${_tree}/${_case_FILE}" "${_text}")

  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_tree} -P ${CHECK}
                  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  string(REGEX MATCHALL "[^\n]*(may not include|lies in no folder)[^\n]*" _faults "${_output}")
  set(_problems "")
  if(_case_EXPECT AND _result EQUAL 0)
    string(APPEND _problems "  the check passed\n")
  elseif(NOT _case_EXPECT AND NOT _result EQUAL 0)
    string(APPEND _problems "  the check failed\n")
  endif()
  if(NOT "${_faults}" STREQUAL "${_case_EXPECT}")
    string(APPEND _problems "  faults named: [${_faults}]\n  faults wanted: [${_case_EXPECT}]\n")
  endif()
  if(_problems)
    set(_failures "${_failures}${name}:\n${_problems}${_output}\n" PARENT_SCOPE)
  endif()
endfunction()

# Edges the table allows.
layer_case(engine_uses_base FILE engine/game.cpp LINES "// rules" "<blank>" "#include \"base/twips.h\"")
layer_case(model_uses_engine FILE table/model/layout.cpp LINES "#include \"engine/card.h\"")
# The table shows the game; it never asks the solver.
layer_case(model_uses_solver FILE table/model/layout.cpp
           LINES "#include \"engine/card.h\"" "#include \"engine/solver/position.h\""
           EXPECT "table/model/layout.cpp:2: table/model may not include engine/solver")
layer_case(assets_use_art FILE assets/card_art.cpp LINES "#include \"art/table_art.h\"")
layer_case(stores_use_ui FILE scores/frm_score.cpp
           LINES "#include \"ui/tool_window.h\"" "#include \"storage/atomic_file.h\"")
layer_case(test_uses_support FILE tests/e2e/program_test.cpp
           LINES "#include \"tests/support/x_server.h\"" "#include \"tests/e2e/screen_table.h\"")
layer_case(app_uses_everything_below FILE app/program_host.cpp
           LINES "#include \"settings/settings_store.h\"" "#include \"table/window/frm_main.h\""
                 "#include \"replay/replay_session.h\"")
layer_case(same_folder_and_foreign_names FILE engine/deal.cpp
           LINES "#include \"deal.moc\"" "#include \"xcb/xcb.h\"" ABSENT "deal.moc" "xcb/xcb.h")

# Edges it refuses, each named by file, line and the two folders.
layer_case(base_uses_engine FILE base/twips.h LINES "#pragma once" "<blank>" "#include \"engine/card.h\""
           EXPECT "base/twips.h:3: base may not include engine")
layer_case(engine_uses_its_solver FILE engine/game.cpp LINES "#include \"engine/solver/solver.h\""
           EXPECT "engine/game.cpp:1: engine may not include engine/solver")
layer_case(solver_uses_model FILE engine/solver/solver.cpp
           LINES "#include \"engine/card.h\"" "#include \"table/model/layout.h\""
           EXPECT "engine/solver/solver.cpp:2: engine/solver may not include table/model")
layer_case(ui_uses_app FILE ui/tool_window.cpp LINES "#include \"app/app_paths.h\""
           EXPECT "ui/tool_window.cpp:1: ui may not include app")
layer_case(art_uses_assets FILE art/table_art.cpp LINES "#include \"assets/card_art.h\""
           EXPECT "art/table_art.cpp:1: art may not include assets")
layer_case(store_uses_window FILE settings/frm_options.cpp LINES "#include \"table/window/frm_main.h\""
           EXPECT "settings/frm_options.cpp:1: settings may not include table/window")
layer_case(viewer_uses_settings_store FILE app/helpviewer/main.cpp
           LINES "#include \"app/signal_closer.h\"" "#include \"settings/default_key_store.h\""
           EXPECT "app/helpviewer/main.cpp:2: app/helpviewer may not include settings")
layer_case(app_uses_viewer FILE app/help.cpp LINES "#include \"app/helpviewer/help_window.h\""
           EXPECT "app/help.cpp:1: app may not include app/helpviewer")
layer_case(program_uses_tool FILE table/window/card_pictures.cpp
           LINES "#include \"tools/cardart/svg_icon.h\""
           EXPECT "table/window/card_pictures.cpp:1: table/window may not include tools/cardart")
layer_case(tool_uses_other_tool FILE tools/solve/main.cpp LINES "#include \"tools/replay/args.h\""
           EXPECT "tools/solve/main.cpp:1: tools/solve may not include tools/replay")
layer_case(test_uses_other_test FILE tests/window/xvfb_test.cpp
           LINES "#include \"tests/e2e/x_session.h\""
           EXPECT "tests/window/xvfb_test.cpp:1: tests/window may not include tests/e2e")
layer_case(support_uses_test FILE tests/support/deck.h LINES "#include \"tests/engine/table_fixture.h\""
           EXPECT "tests/support/deck.h:1: tests/support may not include tests/engine")
layer_case(angle_brackets FILE storage/stored_file.cpp
           LINES "#include <QFile>" "#include <sys/stat.h>" "#include <scores/score_file.h>"
           ABSENT "sys/stat.h"
           EXPECT "storage/stored_file.cpp:3: storage may not include scores")
layer_case(bench_uses_test FILE bench/table_bench.cpp LINES "#include \"tests/window/window_harness.h\""
           EXPECT "bench/table_bench.cpp:1: bench may not include tests/window")

# A folder the table does not name, on either end.
layer_case(file_in_no_layer FILE table/extra.cpp LINES "#include \"engine/card.h\""
           EXPECT "table/extra.cpp:1: lies in no folder of the layer table (cmake/layers.cmake)")
layer_case(include_from_no_layer FILE engine/card.cpp LINES "#include \"vendor/lib.h\""
           EXPECT "engine/card.cpp:1: engine may not include vendor")

# Line numbers stay true past the characters CMake's lists treat apart, and
# every fault of a file is named.
layer_case(lines_and_several_faults FILE engine/queries.cpp
           LINES "int table[2] = {1, 2}<semi>" "#define LONG_LINE \\" "    table[0]"
                 "#include \"table/model/layout.h\"" "<blank>" "auto x = a[b[0]]<semi> // ]["
                 "  #  include \"app/app_paths.h\""
           EXPECT "engine/queries.cpp:4: engine may not include table/model"
                  "engine/queries.cpp:7: engine may not include app")

if(_failures)
  message(FATAL_ERROR "The layer check went wrong:\n${_failures}")
endif()
