# Test sources that start a stand-in, a peer or a child process, or serve on loopback: their
# cases also carry the "peers" label, so `ctest -L peers` runs everything that talks to another
# process or socket.
set(CLIENT_PEERS_PATTERN
    "#include \"(tools/standin/|tests/support/(ChildProcess|NodeStandin|NrbfPeer)|tests/online/OnlineTestBed|tests/integration/ClientUnderTest)|httplib::(SSL)?Server|tcp::acceptor|NetworkServer|WebSocketServer")

# client_add_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...> [PROPERTIES <ctest props...>])
# One GoogleTest program; every TEST is its own CTest case carrying the label.
function(client_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  set(_peers FALSE)
  foreach(src IN LISTS T_SOURCES)
    file(READ ${src} _text)
    if(_text MATCHES "${CLIENT_PEERS_PATTERN}")
      set(_peers TRUE)
      break()
    endif()
  endforeach()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABEL}" ${T_PROPERTIES})
  if(_peers)
    # The discovery script writes properties out word by word, so a second label is added
    # after it has run, from an include file of our own read right after the discovered tests.
    set(_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_peers.cmake)
    file(WRITE ${_file}
      "foreach(t IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${T_LABEL};peers\")\nendforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
  endif()
endfunction()

# client_add_fuzz(<name> SOURCES <files...> LIBS <targets...> [CORPUS <dir>] [RUNS <n>])
# The target defines LLVMFuzzerTestOneInput. With LIBFUZZER (clang) it links libFuzzer (the code
# under test is built for coverage by the top-level CMakeLists.txt);
# otherwise it links a driver that replays the corpus and a seeded run of mutations,
# registered in CTest under the "fuzz" label so every build exercises it under the sanitizers.
function(client_add_fuzz name)
  cmake_parse_arguments(F "" "CORPUS;RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_property(GLOBAL APPEND PROPERTY CLIENT_FUZZ_TARGETS ${name})
  if(LIBFUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE client_fuzz_driver)
    set(_corpus "")
    if(F_CORPUS)
      set(_corpus ${F_CORPUS})
    endif()
    add_test(NAME ${name} COMMAND ${name} -runs=${F_RUNS} ${_corpus})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  endif()
endfunction()

# client_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(client_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
