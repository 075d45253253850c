# stickcrowns_module(NAME DIR [DEPS ...]): a static library of every source in DIR
# (an interface library while DIR holds only headers), linking DEPS.
# Headers are included by path from the repository root ("engine/core/Scene.h");
# the module_includes test checks that a module includes only headers of modules it links.
function(stickcrowns_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES STICKCROWNS_MODULE_DIR "${dir}")
  set_property(GLOBAL APPEND PROPERTY STICKCROWNS_MODULES ${name})
endfunction()

# stickcrowns_game_module(NAME [DEPS ...]): the folder game/NAME as the target
# game_NAME over the engine. DEPS are game modules declared before it, so the
# declaration order is the stack and no edge can run back up.
function(stickcrowns_game_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(deps engine)
  foreach(dep ${ARG_DEPS})
    if(NOT TARGET game_${dep})
      message(FATAL_ERROR "game/${name} links game/${dep}, which is not declared before it in "
                          "game/CMakeLists.txt: a module links only modules below it")
    endif()
    list(APPEND deps game_${dep})
  endforeach()
  stickcrowns_module(game_${name} "${CMAKE_SOURCE_DIR}/game/${name}" DEPS ${deps})
endfunction()

# Writes every module's folder and the modules it links straight to FILE, for
# cmake/CheckModuleIncludes.cmake. Call once every target is declared.
function(stickcrowns_write_module_graph file)
  get_property(modules GLOBAL PROPERTY STICKCROWNS_MODULES)
  set(text "set(modules ${modules})\n")
  foreach(module ${modules})
    get_target_property(type ${module} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${module} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${module} LINK_LIBRARIES)
    endif()
    set(deps "")
    foreach(link ${links})
      if(link IN_LIST modules)
        list(APPEND deps ${link})
      elseif(link STREQUAL "engine")  # the bundle of every engine module
        foreach(other ${modules})
          if(other MATCHES "^engine_")
            list(APPEND deps ${other})
          endif()
        endforeach()
      endif()
    endforeach()
    get_target_property(dir ${module} STICKCROWNS_MODULE_DIR)
    string(APPEND text "set(dir_${module} \"${dir}\")\nset(deps_${module} ${deps})\n")
  endforeach()
  file(WRITE "${file}" "${text}")
endfunction()
