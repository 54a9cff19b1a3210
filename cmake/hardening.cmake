# Stack protection, checked buffer functions, a position-independent program
# and read-only relocations bound at start, for GCC and Clang.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  add_compile_options(-fcf-protection)
endif()

# _FORTIFY_SOURCE works only on optimized code (the C library warns
# otherwise), and a level given in CXXFLAGS by a packager stays as given.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  if(CMAKE_CXX_FLAGS MATCHES "(^| )-O[1-3sz]?( |$)")
    set(_flags_optimize ON)
  else()
    set(_flags_optimize OFF)
  endif()
  add_compile_definitions(
    $<$<OR:$<CONFIG:Release,RelWithDebInfo,MinSizeRel>,$<BOOL:${_flags_optimize}>>:_FORTIFY_SOURCE=2>)
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
add_link_options(LINKER:-z,relro LINKER:-z,now)
