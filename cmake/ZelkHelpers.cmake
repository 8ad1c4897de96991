# zelk_add_layer(<target> SOURCES <files...> [LINKS <targets...>] [QT <components...>])
# A static library of one layer. Headers are included as "folder/Header.h"
# from the repository root.
function(zelk_add_layer target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  zelk_unity_build(${target})
  target_include_directories(${target} PUBLIC
    ${CMAKE_SOURCE_DIR})
  if(ARG_LINKS)
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# zelk_glob_sources(<var> <folder>): the .cpp files directly in a folder.
function(zelk_glob_sources var folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# zelk_unity_build(<target>): the target's sources are compiled a batch at a
# time, one file including several, so that the headers they share are parsed
# once per batch: a third less CPU for a clean build. Sources that keep
# file-local helpers of one name are kept in separate batches with
# zelk_unity_apart().
function(zelk_unity_build target)
  if(ZELK_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZELK_UNITY_BATCH_SIZE})
    # In a batch every source is included like a header, so GCC would warn
    # about each test fixture kept in an anonymous namespace.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# zelk_unity_apart(<target> <sources...>): these sources of the target each
# keep a file-local helper of one name (a formText() in an anonymous
# namespace, say). In one batch the helpers would clash or, with different
# parameters, overload each other silently, so no two of them share a batch.
# One call per name; the batches are made when the folder's CMakeLists.txt
# has been read, filled up to the batch size in the order of the sources.
function(zelk_unity_apart target)
  if(NOT ZELK_UNITY_BUILD)
    return()
  endif()
  set(paths "")
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    list(APPEND paths ${path})
  endforeach()
  get_property(count TARGET ${target} PROPERTY ZELK_UNITY_APART_COUNT)
  if(NOT count)
    set(count 0)
    # A deferred call reads its arguments when it runs: pass the name now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _zelk_unity_batches [[${target}]])")
  endif()
  math(EXPR count "${count} + 1")
  set_property(TARGET ${target} PROPERTY ZELK_UNITY_APART_COUNT ${count})
  set_property(TARGET ${target} PROPERTY ZELK_UNITY_APART_${count} ${paths})
endfunction()

# The batches of a target with sources kept apart: each source goes to the
# first batch that has room and none of its partners.
function(_zelk_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  get_property(count TARGET ${target} PROPERTY ZELK_UNITY_APART_COUNT)
  set(batches 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    set(partners "")
    foreach(i RANGE 1 ${count})
      get_property(set TARGET ${target} PROPERTY ZELK_UNITY_APART_${i})
      if(path IN_LIST set)
        list(APPEND partners ${set})
      endif()
    endforeach()
    list(REMOVE_ITEM partners ${path})
    set(chosen 0)
    set(b 1)
    while(b LESS_EQUAL batches AND NOT chosen)
      list(LENGTH batch_${b} size)
      if(size LESS ZELK_UNITY_BATCH_SIZE)
        set(chosen ${b})
        foreach(partner IN LISTS partners)
          if(partner IN_LIST batch_${b})
            set(chosen 0)
            break()
          endif()
        endforeach()
      endif()
      math(EXPR b "${b} + 1")
    endwhile()
    if(NOT chosen)
      math(EXPR batches "${batches} + 1")
      set(chosen ${batches})
      set(batch_${chosen} "")
    endif()
    list(APPEND batch_${chosen} ${path})
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP batch${chosen})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# zelk_test_pch(): the one precompiled gtest/gmock header every test program
# reuses. A copy per program was 90 MB each, over 5 GB in all, and filled the
# build machine's disk. The programs must be compiled with this target's
# flags for GCC to accept it, hence -O1 and OpenMP (its _OPENMP macro) on all.
function(zelk_test_pch)
  if(TARGET zelk_test_pch)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/zelk_test_pch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Only here to give the shared header a target.\n")
  endif()
  add_library(zelk_test_pch OBJECT ${source})
  target_link_libraries(zelk_test_pch PRIVATE GTest::gtest GTest::gmock Qt5::Core OpenMP::OpenMP_CXX)
  target_compile_options(zelk_test_pch PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
  target_precompile_headers(zelk_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# zelk_test_build_options(<target>): test code only drives the optimised
# layers, so it is compiled lighter, with gtest parsed once for all programs:
# this halves the suite's build time.
function(zelk_test_build_options target)
  if(ZELK_TEST_FAST_BUILD)
    zelk_test_pch()
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
    target_link_libraries(${target} PRIVATE OpenMP::OpenMP_CXX)
    target_precompile_headers(${target} REUSE_FROM zelk_test_pch)
  endif()
  zelk_unity_build(${target})
endfunction()

# zelk_add_test_folder(<folder> LINKS <targets...>): one test program per
# folder of tests/, built from every .cpp file in it, run headless. Its own
# main.cpp, when it has one, replaces gtest's.
function(zelk_add_test_folder folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  set(target test_${name})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  zelk_test_build_options(${target})
  # A folder with a main.cpp of its own sets up its application there.
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${folder}/main.cpp)
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  include(GoogleTest)
  # Listing a program's tests takes longer than the default five seconds
  # under the sanitizers on a busy machine.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELK_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TEST_PREFIX "${name}.")
endfunction()
