# One static library per folder. Sources are picked up by glob so that adding
# a class is a matter of adding its two files; CONFIGURE_DEPENDS re-globs on
# build.
set(SAISIE_DEFINES QT_NO_CAST_TO_ASCII QT_RESTRICTED_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER)

# The Qt modules every target is compiled against. The precompiled header is
# built once for this set and reused by every library and test; a target that
# links more modules only adds macros the header never reads, so GCC still
# accepts it (-Winvalid-pch, on by CMake, would say otherwise).
set(SAISIE_PCH_QT Qt6::Core Qt6::Gui Qt6::Widgets)

function(saisie_warnings target)
  # In a unity batch every source is an included file, and GCC then takes a
  # test fixture in an anonymous namespace for one declared in a header.
  target_compile_options(${target} PRIVATE -Wall -Wextra
    $<$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>:-Wno-subobject-linkage>)
  target_compile_definitions(${target} PRIVATE ${SAISIE_DEFINES})
endfunction()

# saisie_pch: the one target that compiles pch/pch.h; the others reuse it
# through saisie_use_pch(). The ci preset builds without it (SAISIE_PCH=OFF):
# a unity batch parses the headers once anyway, and mapping the 130 MB
# header into every batch cost more than it saved (measured: 780 s of CPU
# with it, 470 s without, for the whole ci build).
option(SAISIE_PCH "Precompile pch/pch.h once and reuse it in every target" ON)
if(SAISIE_PCH)
  add_library(saisie_pch OBJECT ${PROJECT_SOURCE_DIR}/pch/pch.cpp)
  target_link_libraries(saisie_pch PRIVATE ${SAISIE_PCH_QT})
  target_precompile_headers(saisie_pch PRIVATE ${PROJECT_SOURCE_DIR}/pch/pch.h)
  set_target_properties(saisie_pch PROPERTIES UNITY_BUILD OFF)
  saisie_warnings(saisie_pch)
endif()

function(saisie_use_pch target)
  if(SAISIE_PCH)
    target_precompile_headers(${target} REUSE_FROM saisie_pch)
  endif()
endfunction()

# Sources that cannot share a unity batch with their neighbours (a file-local
# name that another file of the same target also defines) are named after
# NO_UNITY and compiled on their own.
function(_saisie_no_unity)
  foreach(f ${ARGN})
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${f}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# saisie_library(<name> DEPS <targets...> [NO_UNITY <files...>])
function(saisie_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;NO_UNITY" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _srcs)
    # A folder whose first class has not arrived yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  _saisie_no_unity(${ARG_NO_UNITY})
  saisie_use_pch(${name})
  saisie_warnings(${name})
endfunction()

# The main() every test executable shares, compiled once.
function(_saisie_testmain)
  if(TARGET saisie_testmain)
    return()
  endif()
  add_library(saisie_testmain STATIC ${PROJECT_SOURCE_DIR}/tests/support/testmain.cpp)
  target_link_libraries(saisie_testmain PUBLIC GTest::gtest Qt6::Test Qt6::Widgets platform)
  saisie_use_pch(saisie_testmain)
  saisie_warnings(saisie_testmain)
endfunction()

# saisie_test(<name> DEPS <targets...> [NO_UNITY <files...>] [SHARDS <n>]
#             [APART <filters...>] [SANS_SYNCHRO <filters...>]):
# one GoogleTest executable for the sources of the current folder, registered
# with ctest as a whole; tests that touch QtGui run on the offscreen platform.
# A program too long for one entry on a loaded machine is run as <n> entries,
# <name>_<i>of<n>, each running every n-th test (GoogleTest's own sharding, so
# every test belongs to exactly one entry), which ctest runs side by side.
# Sharding goes by count: a test far longer than its neighbours is named by a
# GoogleTest filter after APART and runs in an entry of its own,
# <name>_apart<k>, so that two of them never add up in one shard. The tests
# named after SANS_SYNCHRO run in <name>_sans_synchro with fsync and fdatasync
# returning at once (the crash-state tests' preload): for tests that store a
# great many records in scratch folders and check something other than what
# reaches the disk, whose real syncs only wait on a disk other work shares.
# Every test belongs to exactly one entry. Each entry gets its own
# configuration and data folders: two pieces of one program never share a
# settings file.
function(saisie_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;NO_UNITY;APART;SANS_SYNCHRO" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  _saisie_testmain()
  add_executable(${name} ${_srcs})
  # Test files are written apart, each with its own file-local fixtures and
  # helpers under the same few names; batching them would make every new test
  # file a candidate for a name clash, so they compile one by one.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} saisie_testmain)
  _saisie_no_unity(${ARG_NO_UNITY})
  saisie_use_pch(${name})
  saisie_warnings(${name})
  set(_env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;SAISIE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  # The tests the shards leave to entries of their own.
  set(_ailleurs ${ARG_APART} ${ARG_SANS_SYNCHRO})
  if(_ailleurs)
    list(JOIN _ailleurs ":" _ailleurs)
    set(_reste "${_env};GTEST_FILTER=-${_ailleurs}")
  else()
    set(_reste "${_env}")
  endif()
  set(_entrees)
  set(_k 0)
  foreach(_filtre ${ARG_APART})
    math(EXPR _k "${_k} + 1")
    _saisie_entree_test(${name} ${name}_apart${_k} "${_env};GTEST_FILTER=${_filtre}")
  endforeach()
  if(ARG_SANS_SYNCHRO)
    list(JOIN ARG_SANS_SYNCHRO ":" _filtre)
    add_dependencies(${name} saisie_sans_synchro)
    # The preload comes after the sanitizer's runtime, which then must not
    # insist on being first.
    _saisie_entree_test(${name} ${name}_sans_synchro
      "${_env};GTEST_FILTER=${_filtre};LD_PRELOAD=$<TARGET_FILE:saisie_sans_synchro>"
      "ASAN_OPTIONS=string_append::verify_asan_link_order=0")
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_reste}" TIMEOUT 600)
    return()
  endif()
  math(EXPR _last "${ARG_SHARDS} - 1")
  foreach(_i RANGE ${_last})
    math(EXPR _n "${_i} + 1")
    _saisie_entree_test(${name} ${name}_${_n}of${ARG_SHARDS}
      "${_reste};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${_i}")
  endforeach()
endfunction()

# One ctest entry of a test program, with its own configuration and data
# folders; an optional last argument changes the environment further
# (ENVIRONMENT_MODIFICATION).
function(_saisie_entree_test programme entree env)
  set(_home ${CMAKE_CURRENT_BINARY_DIR}/${entree}.home)
  file(MAKE_DIRECTORY ${_home}/config ${_home}/data)
  add_test(NAME ${entree} COMMAND ${programme})
  set_tests_properties(${entree} PROPERTIES
    ENVIRONMENT "${env};XDG_CONFIG_HOME=${_home}/config;XDG_DATA_HOME=${_home}/data"
    TIMEOUT 600)
  if(ARGC GREATER 3)
    set_tests_properties(${entree} PROPERTIES ENVIRONMENT_MODIFICATION "${ARGV3}")
  endif()
endfunction()
