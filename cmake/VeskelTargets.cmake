# Shared settings for every target of our own.

# Every number the editor shows is specified down to the last bit: products and
# sums are formed in double and rounded to float where stored. A fused
# multiply-add would skip one of those roundings, so contraction stays off.
# Nothing reads the floating-point exception flags, so the compiler may assume
# that no operation traps: that lets the clamped conversions vectorise and
# changes no value.
# GCC 12's straight-line (SLP) vectoriser drops the double-to-float-to-double
# round trip of a stored partial sum when it packs such chains into one
# vector, which changes the last bit of surface points; loop vectorisation
# keeps it. The bit-for-bit tests of the evaluation and the projection
# catch the difference.
set(VESKEL_FLOAT_FLAGS -ffp-contract=off -fno-fast-math -fno-trapping-math
                       -fno-tree-slp-vectorize)
set(VESKEL_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
                    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)

if(VESKEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(veskel_target_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${VESKEL_WARNINGS} ${VESKEL_FLOAT_FLAGS})
endfunction()

# veskel_add_library(name sources...): a static library named after its folder,
# whose headers are included as "folder/header.h".
function(veskel_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  veskel_target_settings(${name})
endfunction()

# veskel_add_test(name SOURCES ... LIBS ...): one GoogleTest executable, each
# test registered with CTest on its own.
function(veskel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  veskel_target_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
