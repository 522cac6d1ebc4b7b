# The language level and warnings of everything that this project compiles.
function(beamlay_compile_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  # No fused multiply-add, so that a layout gives the same digits on every processor.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off
                         $<$<BOOL:${BEAMLAY_WERROR}>:-Werror>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION MATCHES "^12\\.")
    # At -O3 this version sees overlapping copies in any "text" + std::string (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# The static library `name`::`name` from include/ and src/ of the current folder, standing on the
# libraries named after it. Its tests are tests/*_test.cpp; tests/support/ becomes the library
# `name`_test_support, which the tests of the libraries above it use too.
function(beamlay_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/*.cpp)
  add_library(${name} STATIC ${sources})
  add_library(${name}::${name} ALIAS ${name})
  beamlay_compile_options(${name})
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
           $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    PRIVATE src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${name}::${name})
  install(TARGETS ${name} EXPORT beamlay-targets)
  install(DIRECTORY include/ TYPE INCLUDE)

  if(BEAMLAY_TESTS)
    beamlay_library_tests(${name} ${ARGN})
  endif()
endfunction()

function(beamlay_library_tests name)
  set(lower_support ${ARGN})
  list(TRANSFORM lower_support APPEND _test_support)
  file(GLOB support CONFIGURE_DEPENDS tests/support/*.cpp)
  add_library(${name}_test_support STATIC ${support})
  beamlay_compile_options(${name}_test_support)
  target_include_directories(${name}_test_support PUBLIC tests)
  target_link_libraries(${name}_test_support PUBLIC ${name} ${lower_support} GTest::gmock)

  file(GLOB tests CONFIGURE_DEPENDS tests/*_test.cpp)
  add_executable(${name}_tests ${tests})
  beamlay_compile_options(${name}_tests)
  target_include_directories(${name}_tests PRIVATE src)
  target_link_libraries(${name}_tests PRIVATE ${name}_test_support)
  # The sanitizers slow the longest traces down some fifty times, to about two minutes.
  set(timeout 120)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(timeout 600)
  endif()
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT ${timeout})
endfunction()
