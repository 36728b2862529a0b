# Every source file compiles on its own: a unity batch would hide a file that
# uses a name, an include or a macro of a file before it in its batch, or
# (from a template, instantiated at the batch's end) a name of a file after
# it, so the file that opens a batch is no exception. With
# CORVANE_SOURCE_CHECK on, each target built in batches gets a twin,
# <target>_alone, that compiles all of its sources file by file with the same
# flags as a syntax-only pass: every name looked up, every template
# instantiated, every warning the compiler's front end gives, no code
# generated. The twins build with the target `corvane_checks`, not with `all`.
# CI's clang step turns it on (docs/ci.md has its cost).
option(CORVANE_SOURCE_CHECK "Compile every source file on its own (syntax only)" OFF)
# Targets the build only checks that way, left out of `all`: names of targets,
# or folders (relative to the top) whose targets all count. CI's sanitizer
# step lists the programs it never runs.
set(CORVANE_CHECK_ONLY "" CACHE STRING "Targets (or folders of targets) only checked, not built")
# The compiler launcher of the checks.
set(CORVANE_SYNTAX_ONLY ${CMAKE_CURRENT_LIST_DIR}/syntax_only.sh)

# The test files' heavy common headers are precompiled for the twins of the
# test files that include them before anything else: gtest (their first
# include), and gtest with the board fixture, which brings the whole
# application state (their first two includes). The launcher proves for each
# such file that the precompiled compile is the file compiled on its own, or
# compiles it without (cmake/syntax_only.sh); the includes only pick the
# group.
set(CORVANE_GTEST_PREFIX <gtest/gtest.h>)
set(CORVANE_FIXTURE_PREFIX <gtest/gtest.h> ${PROJECT_SOURCE_DIR}/tests/support/board_app.h)

# Sets <out> to the prefix the test file <source> may get: FIXTURE, GTEST or
# NONE.
function(corvane_precompiled_prefix source out)
  set(${out} NONE PARENT_SCOPE)
  if(NOT source MATCHES "_test\\.cpp$")
    return()
  endif()
  file(STRINGS ${source} includes REGEX "^#include " LIMIT_COUNT 2)
  if(NOT includes)
    return()
  endif()
  list(GET includes 0 first)
  if(NOT first STREQUAL "#include <gtest/gtest.h>")
    return()
  endif()
  list(LENGTH includes count)
  if(count EQUAL 2)
    list(GET includes 1 second)
    if(second STREQUAL "#include \"support/board_app.h\"")
      set(${out} FIXTURE PARENT_SCOPE)
      return()
    endif()
  endif()
  set(${out} GTEST PARENT_SCOPE)
endfunction()

# Adds the twins of the targets defined so far in the current folder; called
# at the end of each CMakeLists.txt that defines targets (a twin must be made
# where the libraries its target links are visible).
function(corvane_check_sources)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    if(target IN_LIST CORVANE_CHECK_ONLY OR (here AND here IN_LIST CORVANE_CHECK_ONLY))
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
      set(smallest 1)
    elseif(CORVANE_SOURCE_CHECK AND unity)
      set(smallest 2)  # a target of one file is already compiled on its own
    else()
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(checked)
    set(groups)
    foreach(prefix IN ITEMS NONE GTEST FIXTURE)
      set(group_${prefix})
    endforeach()
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
      get_source_file_property(alone ${source} DIRECTORY ${folder} SKIP_UNITY_BUILD_INCLUSION)
      if(source MATCHES "\\.(cpp|cc|cxx)$" AND (NOT alone OR smallest EQUAL 1))
        list(APPEND checked ${source})
        corvane_precompiled_prefix(${source} prefix)
        list(APPEND group_${prefix} ${source})
        list(APPEND groups ${prefix})
      endif()
    endforeach()
    list(LENGTH checked count)
    if(count LESS smallest)
      continue()
    endif()
    set(launcher ${CORVANE_SYNTAX_ONLY})
    # A precompiled header costs a few files' worth: a small group goes
    # without.
    foreach(prefix IN ITEMS GTEST FIXTURE)
      list(LENGTH group_${prefix} size)
      if(size GREATER 0 AND size LESS 3)
        list(APPEND group_NONE ${group_${prefix}})
        list(APPEND groups NONE)
        list(REMOVE_ITEM groups ${prefix})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES groups)
    foreach(prefix IN LISTS groups)
      # One twin per prefix: a precompiled header is per target.
      if(prefix STREQUAL "NONE")
        set(check ${target}_alone)
      else()
        string(TOLOWER ${prefix} suffix)
        set(check ${target}_alone_${suffix})
      endif()
      add_library(${check} OBJECT ${group_${prefix}})
      set_target_properties(${check} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
        CXX_COMPILER_LAUNCHER "${launcher}" EXCLUDE_FROM_ALL ON)
      set_property(GLOBAL APPEND PROPERTY CORVANE_CHECK_TARGETS ${check})
      # The target's own settings, and the same libraries for what they bring
      # to a compile: its compiles and these see the same flags.
      foreach(property IN ITEMS INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
        get_target_property(value ${target} ${property})
        if(value)
          set_property(TARGET ${check} PROPERTY ${property} "${value}")
        endif()
      endforeach()
      if(NOT prefix STREQUAL "NONE")
        target_precompile_headers(${check} PRIVATE ${CORVANE_${prefix}_PREFIX})
      endif()
    endforeach()
  endforeach()
endfunction()
