# Shared build settings for every Pim target.

add_library(pim_build_flags INTERFACE)
target_compile_options(pim_build_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${PIM_WERROR}>:-Werror>
  # GCC 12 reports std::string concatenations at -O2 as out of bounds (a known false positive).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict>)
if(PIM_SANITIZE)
  target_compile_options(pim_build_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(pim_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(PIM_FUZZ)
  # Coverage for the fuzzers in every library they reach.
  target_compile_options(pim_build_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(pim_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(PIM_TSAN)
  target_compile_options(pim_build_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(pim_build_flags INTERFACE -fsanitize=thread)
endif()

# Heavy headers almost every file includes (JSON through field reflection, the standard library)
# are parsed once per target instead of once per file.
option(PIM_PCH "Use precompiled headers" ON)
function(pim_precompile target)
  if(PIM_PCH)
    target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional>
      <unordered_map> <map> <algorithm> <optional>)
  endif()
endfunction()

# pim_add_library(<name> SOURCES ... [DEPS ...])
# Defines the static library pim_<name> with include root src/.
function(pim_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(pim_${name} STATIC ${ARG_SOURCES})
  target_include_directories(pim_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(pim_${name} PUBLIC ${ARG_DEPS} PRIVATE pim_build_flags)
  pim_precompile(pim_${name})
endfunction()

# pim_add_test(<name> SOURCES ... [DEPS ...])
# Defines the GoogleTest program <name> and registers its cases with CTest.
# Tests run from the source tree so that assets/ is found.
function(pim_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main pim_build_flags)
  target_compile_definitions(${name} PRIVATE PIM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  pim_precompile(${name})
  include(GoogleTest)
  # NO_PRETTY_*: parameterised and typed cases are named by their own names, not by a dump of the
  # parameter's bytes or its type.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;PIM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# pim_link_components(<target> <lib>...)
# Components register themselves from static initialisers, which the linker would drop from a
# static library nobody references by name. This loads every object of each library that exists
# (and links it normally too, so its dependencies follow).
function(pim_link_components target)
  # pim_game stands for every game folder's library.
  set(libs "")
  foreach(lib IN LISTS ARGN)
    if(lib STREQUAL "pim_game")
      get_property(game_libs GLOBAL PROPERTY PIM_GAME_LIBRARIES)
      list(APPEND libs ${game_libs})
    else()
      list(APPEND libs ${lib})
    endif()
  endforeach()
  foreach(lib IN LISTS libs)
    if(TARGET ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
      # One SHELL: group per library: CMake would fold repeated plain options into one.
      target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
      add_dependencies(${target} ${lib})
    endif()
  endforeach()
endfunction()

# Every library that may hold components, for programs that run scenes.
set(PIM_COMPONENT_LIBRARIES pim_sandbox pim_physics pim_tween pim_input pim_anim pim_render pim_audio pim_ui pim_services pim_game)
