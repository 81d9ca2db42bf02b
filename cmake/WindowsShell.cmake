# Settings and helpers for the Windows shell (mingw-w64 builds only).

# Self-contained binaries: no mingw runtime DLLs needed beside them.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -static")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -static -Wl,--enable-stdcall-fixup")
add_compile_options(-Werror=attributes)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TANDREL_WIDL_ARCH --win64)
  set(TANDREL_WINE_LIBDIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
else()
  set(TANDREL_WIDL_ARCH --win32)
  set(TANDREL_WINE_LIBDIR /usr/lib/i386-linux-gnu/wine/i386-windows)
endif()
set(TANDREL_WIDL ${TANDREL_MINGW_TRIPLE}-widl)
set(TANDREL_WINE_IDL_DIR /usr/include/wine/wine/windows)

# tandrel_widl(<name> <idl> [INCLUDE_DIRS dirs...] [DEPENDS files...])
# Compiles <idl> into <name>.h, <name>_i.c and <name>.tlb in the current binary
# folder and creates the interface library <name>_idl that carries them.
function(tandrel_widl name idl)
  cmake_parse_arguments(W "" "" "INCLUDE_DIRS;DEPENDS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  set(flags ${TANDREL_WIDL_ARCH} -I${TANDREL_WINE_IDL_DIR} -L${TANDREL_WINE_LIBDIR})
  foreach(dir IN LISTS W_INCLUDE_DIRS)
    list(APPEND flags -I${dir} -L${dir})
  endforeach()
  get_filename_component(idl_path ${idl} ABSOLUTE)
  add_custom_command(
    OUTPUT ${out}/${name}.h ${out}/${name}_i.c ${out}/${name}.tlb
    COMMAND ${TANDREL_WIDL} ${flags} -h -H ${out}/${name}.h ${idl_path}
    COMMAND ${TANDREL_WIDL} ${flags} -u -U ${out}/${name}_i.c ${idl_path}
    COMMAND ${TANDREL_WIDL} ${flags} -t -T ${out}/${name}.tlb ${idl_path}
    DEPENDS ${idl_path} ${W_DEPENDS}
    COMMENT "widl ${name}"
    VERBATIM)
  add_custom_target(${name}_idl_gen DEPENDS ${out}/${name}.h ${out}/${name}_i.c ${out}/${name}.tlb)
  add_library(${name}_idl STATIC ${out}/${name}_i.c)
  add_dependencies(${name}_idl ${name}_idl_gen)
  target_include_directories(${name}_idl PUBLIC ${out})
  set_target_properties(${name}_idl PROPERTIES TANDREL_TLB ${out}/${name}.tlb)
endfunction()

# tandrel_split_debug_info(target): after each link, the target's debug
# information goes into <file>.debug beside it, and the file itself keeps
# none, only a link to that file (its name and checksum, .gnu_debuglink):
# what ships is small, and gdb or addr2line given the .debug file turn an
# address in it into a file and line.
function(tandrel_split_debug_info target)
  set(file $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${file}.debug ${file}
    VERBATIM)
endfunction()
