# The folders of the tree as layers, and which of them each one may include
# (`#include "folder/file.h"`). A layer may always include its own files; a
# lower layer never includes a higher one. check_layers.cmake holds every
# include of the tree against this table, and the build fails on one that
# breaks it.
#
#   tessary_layer(<folder> MAY_INCLUDE <folder>...)
#
# A file belongs to the longest folder of the table its path starts with
# (engine/solver/memo.h to engine/solver, engine/game.h to engine). A folder
# written "tools/*" stands for each folder below tools/ on its own: one tool
# may not include another's files.

macro(tessary_layer folder)
  cmake_parse_arguments(_layer "" "" "MAY_INCLUDE" ${ARGN})
  list(APPEND TESSARY_LAYERS "${folder}")
  set("TESSARY_LAYER_MAY_INCLUDE_${folder}" ${_layer_MAY_INCLUDE})
endmacro()

set(TESSARY_LAYERS)

# Plain C++ that everything may use: twips, number formats, the options.
tessary_layer(base)

# The rules, without Qt, and the solver on top of them.
tessary_layer(engine MAY_INCLUDE base)
tessary_layer(engine/solver MAY_INCLUDE engine base)

# The table as plain data.
tessary_layer(table/model MAY_INCLUDE engine base)

# What the program's windows share, the drawing of the artwork, the
# pictures, and the stores' files.
tessary_layer(ui MAY_INCLUDE base)
tessary_layer(art MAY_INCLUDE base)
tessary_layer(assets MAY_INCLUDE art base)
tessary_layer(storage MAY_INCLUDE base)

# The stores and their dialogs.
tessary_layer(scores MAY_INCLUDE ui storage base)
tessary_layer(settings MAY_INCLUDE ui storage base)

# The main window, and the help's picture of the table it paints.
tessary_layer(table/window MAY_INCLUDE table/model engine base ui assets art)
tessary_layer(table/diagram MAY_INCLUDE table/window table/model engine base ui assets art)

# Playing without a window, for the tools and the tests.
tessary_layer(replay MAY_INCLUDE table/model engine engine/solver base)

# The program: everything below it. The help viewer is a program of its own
# that shares the shell's files, never the game's stores or its table.
set(_program_parts
    base engine engine/solver table/model table/window ui art assets storage scores settings)
tessary_layer(app MAY_INCLUDE ${_program_parts} table/diagram replay)
tessary_layer(app/helpviewer MAY_INCLUDE app ui art assets storage base)

# Developer tools, tests, benchmarks and fuzz targets: anything of the
# program, never each other's files, except what the tests share.
set(_products ${_program_parts} table/diagram replay app app/helpviewer)
tessary_layer(tools/* MAY_INCLUDE ${_products})
tessary_layer(tests/support MAY_INCLUDE ${_products})
tessary_layer(tests/* MAY_INCLUDE ${_products} tests/support)
tessary_layer(bench MAY_INCLUDE ${_products} tests/support)
tessary_layer(fuzz MAY_INCLUDE ${_products} tests/support)
