# Read by CMake at the start of the build that `make deb` packages (see
# CMAKE_PROJECT_TOP_LEVEL_INCLUDES): that build is configured without the
# tests, and must then need neither GoogleTest, Google Benchmark nor the X11
# development files. Looking for one of them stops the configure step.
macro(tessary_refuse_test_tools method name)
  if("${name}" MATCHES "^(GTest|GMock|benchmark|X11)$")
    message(FATAL_ERROR "The build without tests looks for ${name}.")
  endif()
endmacro()
cmake_language(SET_DEPENDENCY_PROVIDER tessary_refuse_test_tools SUPPORTED_METHODS FIND_PACKAGE)
