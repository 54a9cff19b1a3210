# The source files the layer check reads: every C++ file below the top
# folders that the layer table (layers.cmake) names. Build trees elsewhere
# in the source folder are left alone.
#   tessary_layer_files(<out> <source dir> [CONFIGURE_DEPENDS])
# sets <out> to their absolute paths; in a project, CONFIGURE_DEPENDS looks
# again for new files at every build.

include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

function(tessary_layer_files out source_dir)
  set(_tops)
  foreach(_layer IN LISTS TESSARY_LAYERS)
    string(REGEX REPLACE "/.*" "" _top "${_layer}")
    list(APPEND _tops "${_top}")
  endforeach()
  list(REMOVE_DUPLICATES _tops)
  set(_patterns)
  foreach(_top IN LISTS _tops)
    foreach(_ext cpp h)
      list(APPEND _patterns "${source_dir}/${_top}/*.${_ext}")
    endforeach()
  endforeach()
  file(GLOB_RECURSE _files ${ARGN} ${_patterns})
  list(SORT _files)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
