# Build-time assets made by the asset tools from text sources in the repository.
#
#   sirvane_song(OUTPUT <file.cmf> SOURCE <file.song> [TARGET <name>] [ARGS <tool options>...])
#   sirvane_picture(OUTPUT <file.pcx|file.png> SOURCE <file.pix|file.ppm|file.png> [TARGET <name>] [ARGS ...])
#   sirvane_font(OUTPUT <file.fnt> SOURCE <file.font> [TARGET <name>] [ARGS ...])
#       One asset. A relative SOURCE is taken from the current source folder, a relative OUTPUT
#       from the current build folder. With TARGET, a target of that name (built by default)
#       makes the asset; without it, list OUTPUT among the sources or DEPENDS of a target of the
#       same folder. ARGS go to the tool (`ARGS --scale 4` for an enlarged PNG).
#
#   sirvane_assets(TARGET <name> SOURCE_DIR <dir> OUTPUT_DIR <dir> [INSTALL_DESTINATION <dir>])
#       Every source in SOURCE_DIR: <x>.song -> <x>.cmf, <x>.pix/.ppm/.png -> <x>.pcx,
#       <x>.font -> <x>.fnt, all in OUTPUT_DIR, made by the target <name> (built by default);
#       with INSTALL_DESTINATION, `cmake --install` puts them there.
#
#   sirvane_show(TARGET <name> SOURCE_DIR <dir> OUTPUT_DIR <dir> [INSTALL_DESTINATION <dir>])
#       A whole show: its assets as sirvane_assets makes them, and its scripts and plain files
#       (.qap, .sys, .eb, .txt) copied beside them, by the target <name> (built by default),
#       so that `sirvane OUTPUT_DIR/<script>` plays it; installed as a whole with
#       INSTALL_DESTINATION.

function(sirvane_make_asset tool)
  cmake_parse_arguments(PARSE_ARGV 1 ASSET "" "OUTPUT;SOURCE;TARGET" "ARGS")
  if(NOT ASSET_OUTPUT OR NOT ASSET_SOURCE)
    message(FATAL_ERROR "sirvane_${tool}: OUTPUT and SOURCE are required")
  endif()
  get_filename_component(source ${ASSET_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(output ${ASSET_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  get_filename_component(output_dir ${output} DIRECTORY)
  file(RELATIVE_PATH shown ${CMAKE_BINARY_DIR} ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND sirvane-${tool} ${source} -o ${output} ${ASSET_ARGS}
    DEPENDS sirvane-${tool} ${source}
    COMMENT "Making ${shown}"
    VERBATIM)
  if(ASSET_TARGET)
    add_custom_target(${ASSET_TARGET} ALL DEPENDS ${output})
  endif()
endfunction()

function(sirvane_song)
  sirvane_make_asset(song ${ARGN})
endfunction()

function(sirvane_picture)
  sirvane_make_asset(pcx ${ARGN})
endfunction()

function(sirvane_font)
  sirvane_make_asset(font ${ARGN})
endfunction()

function(sirvane_assets)
  cmake_parse_arguments(PARSE_ARGV 0 ASSETS "" "TARGET;SOURCE_DIR;OUTPUT_DIR;INSTALL_DESTINATION" "")
  if(NOT ASSETS_TARGET OR NOT ASSETS_SOURCE_DIR OR NOT ASSETS_OUTPUT_DIR)
    message(FATAL_ERROR "sirvane_assets: TARGET, SOURCE_DIR and OUTPUT_DIR are required")
  endif()
  set(outputs "")
  foreach(kind song:song:cmf pcx:pix:pcx pcx:ppm:pcx pcx:png:pcx font:font:fnt)
    string(REPLACE ":" ";" parts ${kind})
    list(GET parts 0 tool)
    list(GET parts 1 source_ext)
    list(GET parts 2 output_ext)
    file(GLOB sources CONFIGURE_DEPENDS ${ASSETS_SOURCE_DIR}/*.${source_ext})
    foreach(source ${sources})
      get_filename_component(stem ${source} NAME_WE)
      set(output ${ASSETS_OUTPUT_DIR}/${stem}.${output_ext})
      sirvane_make_asset(${tool} OUTPUT ${output} SOURCE ${source})
      list(APPEND outputs ${output})
    endforeach()
  endforeach()
  add_custom_target(${ASSETS_TARGET} ALL DEPENDS ${outputs})
  if(ASSETS_INSTALL_DESTINATION)
    install(FILES ${outputs} DESTINATION ${ASSETS_INSTALL_DESTINATION})
  endif()
endfunction()

function(sirvane_show)
  cmake_parse_arguments(PARSE_ARGV 0 SHOW "" "TARGET;SOURCE_DIR;OUTPUT_DIR;INSTALL_DESTINATION" "")
  if(NOT SHOW_TARGET OR NOT SHOW_SOURCE_DIR OR NOT SHOW_OUTPUT_DIR)
    message(FATAL_ERROR "sirvane_show: TARGET, SOURCE_DIR and OUTPUT_DIR are required")
  endif()
  sirvane_assets(TARGET ${SHOW_TARGET}_assets SOURCE_DIR ${SHOW_SOURCE_DIR} OUTPUT_DIR ${SHOW_OUTPUT_DIR}
    INSTALL_DESTINATION "${SHOW_INSTALL_DESTINATION}")
  file(GLOB show_files CONFIGURE_DEPENDS
    ${SHOW_SOURCE_DIR}/*.qap ${SHOW_SOURCE_DIR}/*.sys ${SHOW_SOURCE_DIR}/*.eb ${SHOW_SOURCE_DIR}/*.txt)
  list(FILTER show_files EXCLUDE REGEX "/CMakeLists\\.txt$")
  file(RELATIVE_PATH shown_dir ${CMAKE_SOURCE_DIR} ${SHOW_SOURCE_DIR})
  set(copies "")
  foreach(source ${show_files})
    get_filename_component(name ${source} NAME)
    set(copy ${SHOW_OUTPUT_DIR}/${name})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${copy}
      DEPENDS ${source}
      COMMENT "Copying ${shown_dir}/${name}"
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${SHOW_TARGET} ALL DEPENDS ${copies})
  add_dependencies(${SHOW_TARGET} ${SHOW_TARGET}_assets)
  if(SHOW_INSTALL_DESTINATION)
    install(FILES ${copies} DESTINATION ${SHOW_INSTALL_DESTINATION})
  endif()
endfunction()
