# Developer builds that look for faults:
#   -DSIRVANE_SANITIZE=ON  the whole tree and its tests with AddressSanitizer and
#                          UndefinedBehaviorSanitizer (any report ends the program)
#   -DSIRVANE_FUZZ=ON      also the libFuzzer programs of fuzz/ (clang only; implies SANITIZE)
option(SIRVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SIRVANE_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(SIRVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SIRVANE_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  set(SIRVANE_SANITIZE ON)
  # Coverage for the fuzzer in every library; only the fuzz programs link libFuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(SIRVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
