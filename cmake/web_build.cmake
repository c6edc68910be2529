# The web engine: the layers from platform to interpreter, AdPlug's OPL cores built from
# Debian's source package, and the page's host (src/web), compiled by Emscripten into
# web/sirvane_web.js + .wasm beside the page's files. Configure with emcmake and
# -DSIRVANE_WEB=ON (scripts/build-web.sh does it); the native build needs none of this.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "SIRVANE_WEB builds with Emscripten's toolchain: run scripts/build-web.sh "
                      "(or emcmake cmake -DSIRVANE_WEB=ON ...)")
endif()
enable_language(C)  # some of AdPlug's cores are C

# AdPlug's emulator cores, from the source package fetched into the build folder at build
# time; <adplug/...> names them as the native build's headers do.
set(ADPLUG_FETCH ${CMAKE_BINARY_DIR}/adplug-source)
set(ADPLUG_CORES ${ADPLUG_FETCH}/adplug/src/fmopl.c ${ADPLUG_FETCH}/adplug/src/nukedopl.c
                 ${ADPLUG_FETCH}/adplug/src/woodyopl.cpp)
add_custom_command(OUTPUT ${ADPLUG_CORES}
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fetch-adplug-source.sh ${ADPLUG_FETCH}
  COMMENT "Fetching Debian's adplug source package")
file(MAKE_DIRECTORY ${ADPLUG_FETCH}/include)
file(CREATE_LINK ../adplug/src ${ADPLUG_FETCH}/include/adplug SYMBOLIC)
add_library(adplug_cores STATIC ${ADPLUG_CORES})
target_include_directories(adplug_cores PUBLIC ${ADPLUG_FETCH}/include)
target_compile_options(adplug_cores PRIVATE -w)  # their code, as Debian ships it

set(SIRVANE_WEB_LAYERS platform gfx language expression graphics sound timers menus variables interpreter)
set(web_sources)
foreach(folder ${SIRVANE_WEB_LAYERS} web)
  file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(APPEND web_sources ${folder_sources})
endforeach()
# What the page's host shares with the native hosts and captures: none of it uses a library.
foreach(shared host/key_words host/key_schedule host/key_feeder host/typed_input host/run_bounds host/report_screen
               capture/screen_image capture/screen_watch capture/capture_lines capture/show_seconds
               capture/show_location)
  list(APPEND web_sources ${CMAKE_CURRENT_SOURCE_DIR}/src/${shared}.cpp)
endforeach()

set(SIRVANE_WEB_DIR ${CMAKE_BINARY_DIR}/web)
add_executable(sirvane_web ${web_sources})
target_include_directories(sirvane_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_compile_definitions(sirvane_web PRIVATE SIRVANE_VERSION="${PROJECT_VERSION}")
target_compile_options(sirvane_web PRIVATE -fexceptions -Wall -Wextra)
target_link_libraries(sirvane_web PRIVATE adplug_cores)
# Asyncify lets a paced run sleep in the page's event loop from inside the engine's waits. The
# OPL cores and the mixer never reach a sleep: left uninstrumented, they keep their speed.
# ("OPL*" is every function of the three cores: OPL3_* of Nuked, OPL* of MAME, OPLChipClass of woody.)
set(SIRVANE_NEVER_SLEEPS "OPL*" "sirvane::SoundCard::MixBlock*" "sirvane::Opl2Chip::Generate*"
    "sirvane::(anonymous namespace)::*Emulator::Generate*")
list(JOIN SIRVANE_NEVER_SLEEPS "','" never_sleeps)
target_link_options(sirvane_web PRIVATE "-sASYNCIFY_REMOVE=['${never_sleeps}']")
target_link_options(sirvane_web PRIVATE -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH -sMODULARIZE
  -sEXPORT_NAME=SirvaneEngine -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8)
set_target_properties(sirvane_web PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SIRVANE_WEB_DIR})
# The optimiser needs acorn: Debian's node-acorn, which a node not Debian's does not look for.
set(SIRVANE_NODE_PATH "$ENV{NODE_PATH}")
if(NOT SIRVANE_NODE_PATH)
  set(SIRVANE_NODE_PATH /usr/share/nodejs)
endif()
set_property(TARGET sirvane_web PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${SIRVANE_NODE_PATH}")

# The page's own files beside the engine.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/web/page/*)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${SIRVANE_WEB_DIR}/${name} DEPENDS ${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${SIRVANE_WEB_DIR}/${name})
  list(APPEND page_outputs ${SIRVANE_WEB_DIR}/${name})
endforeach()
add_custom_target(sirvane_web_page ALL DEPENDS ${page_outputs})
