# A tree of the Qt-free code and its tests alone, built with g++'s address and
# undefined-behaviour sanitizers (`make sanitize`): the rules, the solver, the
# table model and the replay code, with the programs their tests start. No
# Qt program is built, so the tree is quick to build and to run.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "TESSARY_SANITIZE_ONLY is meant for g++ (CMAKE_CXX_COMPILER=g++)")
endif()

# Every finding ends the test that made it, so that ctest reports it.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)
# The sanitizers' checks confuse g++'s flow analysis: with them it reports
# values "maybe used uninitialized" inside libstdc++'s own std::regex and
# std::function (GCC bug 105562). The Release tree keeps that warning.
add_compile_options(-Wno-maybe-uninitialized)

add_subdirectory(base)
add_subdirectory(engine)
add_subdirectory(table/model)
add_subdirectory(replay)
add_subdirectory(tools/replay)
add_subdirectory(tools/solve)

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
# The test player the tests share.
add_subdirectory(tests/support)
# Each folder's tests carry its name as their label, as in the full tree.
foreach(_area engine solver model replay)
  set(_dir ${PROJECT_SOURCE_DIR}/tests/${_area})
  if(EXISTS ${_dir}/CMakeLists.txt)
    add_subdirectory(${_dir})
    set_property(DIRECTORY ${_dir} PROPERTY LABELS ${_area})
  endif()
endforeach()
