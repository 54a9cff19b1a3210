# Holds every `#include` of the tree's own files against the layer table
# (layers.cmake) and fails, naming each include that breaks it:
#   <file>:<line>: <folder> may not include <folder>
#   cmake -DSOURCE_DIR=<top of the tree> -P check_layers.cmake
# An include of a file that is not in the tree (a system or generated
# header) is not ours and is left alone; one of ours is checked whether it
# is written with quotes or with angle brackets.

cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<top of the tree> -P check_layers.cmake")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/layer_files.cmake)

# The layer of a path from the top of the tree: the longest folder of the
# table it lies in, a "tools/*" folder standing for each folder below
# tools/. Empty when it lies in none.
function(layer_of out path)
  set(_best "")
  set(_best_rules "")
  foreach(_layer IN LISTS TESSARY_LAYERS)
    if(_layer MATCHES "^(.*)/[*]$")
      set(_parent "${CMAKE_MATCH_1}")
      if(NOT path MATCHES "^${_parent}/([^/]+)/")
        continue()
      endif()
      set(_name "${_parent}/${CMAKE_MATCH_1}")
    else()
      string(LENGTH "${_layer}/" _length)
      string(SUBSTRING "${path}" 0 ${_length} _start)
      if(NOT _start STREQUAL "${_layer}/")
        continue()
      endif()
      set(_name "${_layer}")
    endif()
    string(LENGTH "${_name}" _name_length)
    string(LENGTH "${_best}" _best_length)
    # A folder the table names itself outranks the same folder met
    # through a "*".
    if(_name_length GREATER _best_length OR
       (_name_length EQUAL _best_length AND NOT _layer MATCHES "[*]$"))
      set(_best "${_name}")
      set(_best_rules "${_layer}")
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
  set(${out}_rules "${_best_rules}" PARENT_SCOPE)
endfunction()

tessary_layer_files(_files "${SOURCE_DIR}")
set(_faults 0)
foreach(_file IN LISTS _files)
  file(RELATIVE_PATH _path "${SOURCE_DIR}" "${_file}")
  layer_of(_from "${_path}")
  if(_from STREQUAL "")
    message(NOTICE "${_path}:1: lies in no folder of the layer table (cmake/layers.cmake)")
    math(EXPR _faults "${_faults} + 1")
    continue()
  endif()
  set(_allowed ${TESSARY_LAYER_MAY_INCLUDE_${_from_rules}})

  # One list element per line: the characters that CMake's lists treat
  # specially are taken out first, so that line numbers stay true.
  file(READ "${_file}" _text)
  foreach(_special ";" "[" "]" "\\")
    string(REPLACE "${_special}" "_" _text "${_text}")
  endforeach()
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_number 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _number "${_number} + 1")
    if(NOT _line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(_included "${CMAKE_MATCH_1}")
    # A name without a folder is a file of the same folder or a generated
    # one (moc output); a name that is not in the tree is not ours.
    if(NOT _included MATCHES "/" OR NOT EXISTS "${SOURCE_DIR}/${_included}")
      continue()
    endif()
    layer_of(_to "${_included}")
    if(_to STREQUAL "")
      get_filename_component(_to "${_included}" DIRECTORY)
    elseif(_to STREQUAL _from OR _to IN_LIST _allowed)
      continue()
    endif()
    message(NOTICE "${_path}:${_number}: ${_from} may not include ${_to}")
    math(EXPR _faults "${_faults} + 1")
  endforeach()
endforeach()

if(_faults GREATER 0)
  message(FATAL_ERROR "${_faults} include(s) break the layers of cmake/layers.cmake")
endif()
