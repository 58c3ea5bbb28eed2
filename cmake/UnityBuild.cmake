# Compiles each target's sources in batches of several (cmake/unity_batches.py): a batch parses the
# Qt, test and project headers once instead of once a source, which is most of a compile here.
# Sources whose names could meet are kept apart by the script; VARNIK_UNITY=OFF builds source by
# source.
option(VARNIK_UNITY "Compile each target's sources in batches" ON)
set(VARNIK_UNITY_FILES 8 CACHE STRING "Most sources in one batch")
set(VARNIK_UNITY_LINES 4000 CACHE STRING "Most source lines in one batch")

# Replaces the project's .cpp sources of `target` by the batches the script makes of them.
function(varnik_unity_target target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(project_sources "")
  set(other_sources "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE inside)
    # A source with compile settings of its own keeps them by compiling alone.
    set(own_settings "")
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${path}" DIRECTORY "${source_dir}" ${property})
      if(value)
        set(own_settings TRUE)
      endif()
    endforeach()
    if(source MATCHES "\\.cpp$" AND inside AND EXISTS "${path}" AND NOT own_settings)
      list(APPEND project_sources "${path}")
    else()
      list(APPEND other_sources "${source}")
    endif()
  endforeach()
  list(LENGTH project_sources count)
  if(count LESS 2)
    return()
  endif()

  execute_process(
    COMMAND "${VARNIK_PYTHON}" "${PROJECT_SOURCE_DIR}/cmake/unity_batches.py"
            "${binary_dir}/${target}_unity" "${PROJECT_SOURCE_DIR}" ${VARNIK_UNITY_FILES}
            ${VARNIK_UNITY_LINES} ${project_sources}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "batch [^\n]+" batches "${listing}")
  string(REGEX MATCHALL "alone [^\n]+" alone "${listing}")
  list(TRANSFORM batches REPLACE "^batch " "")
  list(TRANSFORM alone REPLACE "^alone " "")

  # AUTOMOC finds a Q_OBJECT header through the source beside it; a batched source is no longer
  # a source of the target, so its header is named instead.
  set(headers "")
  foreach(path IN LISTS project_sources)
    if(NOT path IN_LIST alone)
      string(REGEX REPLACE "\\.cpp$" ".h" header "${path}")
      if(EXISTS "${header}")
        list(APPEND headers "${header}")
      endif()
    endif()
  endforeach()

  set_property(TARGET ${target} PROPERTY SOURCES ${other_sources} ${batches} ${alone} ${headers})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY VARNIK_UNITY_INPUTS ${project_sources})
endfunction()

# Batches the sources of every library and program of the project.
function(varnik_unity_project)
  varnik_unity_folder("${PROJECT_SOURCE_DIR}")
  # A source's edit may change which others it can share a batch with: configure again then.
  get_property(inputs GLOBAL PROPERTY VARNIK_UNITY_INPUTS)
  list(REMOVE_DUPLICATES inputs)
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
endfunction()

# Batches the sources of every library and program defined in `dir` and the folders below it.
function(varnik_unity_folder dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      varnik_unity_target(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    varnik_unity_folder("${subdir}")
  endforeach()
endfunction()
