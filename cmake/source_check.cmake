# Every source file compiles on its own: a unity batch would hide a file that
# uses a name, an include or a macro of a file before it in its batch. With
# CORVANE_SOURCE_CHECK on, each target built in batches gets a twin,
# <target>_alone, that compiles the same sources file by file with the same
# flags as a syntax-only pass: every name looked up, every template
# instantiated, every warning the compiler's front end gives, no code
# generated. CI's clang step turns it on (docs/ci.md has its cost).
option(CORVANE_SOURCE_CHECK "Compile every source file on its own (syntax only)" OFF)
# Targets the build only checks that way, left out of `all`: names of targets,
# or folders (relative to the top) whose targets all count. CI's sanitizer
# step lists the programs it never runs.
set(CORVANE_CHECK_ONLY "" CACHE STRING "Targets (or folders of targets) only checked, not built")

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
    if(target IN_LIST CORVANE_CHECK_ONLY OR here IN_LIST CORVANE_CHECK_ONLY)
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
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
      get_source_file_property(alone ${source} DIRECTORY ${folder} SKIP_UNITY_BUILD_INCLUSION)
      if(source MATCHES "\\.(cpp|cc|cxx)$" AND (NOT alone OR smallest EQUAL 1))
        list(APPEND checked ${source})
      endif()
    endforeach()
    list(LENGTH checked count)
    if(count LESS smallest)
      continue()
    endif()
    set(check ${target}_alone)
    add_library(${check} OBJECT ${checked})
    # The target's own settings, and the same libraries for what they bring
    # to a compile: its compiles and these see the same flags.
    # A target the build compiles in batches hands its batch folder to the
    # launcher, which leaves out the file opening each batch (compiled on its
    # own there); a target only checked has all its files checked. CMake's
    # batch folder is no documented path: if it moves, the launcher finds no
    # batches and checks every file.
    set(launcher ${PROJECT_SOURCE_DIR}/cmake/syntax_only.sh)
    if(smallest EQUAL 2)
      list(APPEND launcher --batches ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/Unity)
    endif()
    set_target_properties(${check} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
      CXX_COMPILER_LAUNCHER "${launcher}")
    foreach(property IN ITEMS INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
      get_target_property(value ${target} ${property})
      if(value)
        set_property(TARGET ${check} PROPERTY ${property} "${value}")
      endif()
    endforeach()
  endforeach()
endfunction()
