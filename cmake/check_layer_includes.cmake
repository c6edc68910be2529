# Fails when a file of a layer includes a folder of src/ that the layer may not see.
#   cmake -DSRC=<src folder> -DVISIBLE="<folders>" -DFILES="<files>" [-DSTAMP=<file>] -P check_layer_includes.cmake
# VISIBLE is the layer's own folders and those of the layers below it; an include whose first
# path part names another folder of SRC points up (or across) and is reported with its place.
# An include that climbs with ".." is refused too. STAMP is touched when every include is fine.
cmake_minimum_required(VERSION 3.25)

string(REPLACE ";" ", " seen "${VISIBLE}")
set(problems "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  file(READ ${file} text)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]*" first "${included}")
    set(fault "")
    if(included MATCHES "(^|/)\\.\\.(/|$)")
      set(fault "climbs out of its folder")
    elseif(NOT included STREQUAL first AND IS_DIRECTORY ${SRC}/${first} AND NOT first IN_LIST VISIBLE)
      set(fault "names src/${first}, which this layer may not see (it sees ${seen})")
    endif()
    if(fault)
      string(FIND "${text}" "${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks count)
      math(EXPR number "${count} + 1")
      string(APPEND problems "${file}:${number}: #include \"${included}\" ${fault}\n")
    endif()
  endforeach()
endforeach()

if(problems)
  # Each problem on a line of its own, FILE:LINE first, as compilers say it.
  string(STRIP "${problems}" problems)
  message(NOTICE "${problems}")
  message(FATAL_ERROR "an include points up a layer (the layers are listed in CMakeLists.txt)")
endif()
if(STAMP)
  file(WRITE ${STAMP} "")
endif()
