# The portable core built a second time with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (build/sanitize): the native tests run under both,
# and the route file fuzzer is built here. Every report aborts the program
# (-fno-sanitize-recover=all), so a report fails the test or the fuzz run.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(TANDREL_SANITIZE ON)
# fuzzer-no-link: libFuzzer's coverage instrumentation on every object, so the
# fuzzer sees the branches of the core it links; the test programs ignore it.
set(CMAKE_C_FLAGS_INIT "-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fsanitize=address,undefined")
