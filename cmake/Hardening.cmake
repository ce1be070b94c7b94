# The hardening Debian builds its packages with: a stack protector, fortified
# libc calls, relocations read-only once loaded, and a position-independent
# executable. On in every build so that what is tested is what is shipped.
option(QUILLMERE_HARDENING "Build with the Debian hardening flags" ON)
if(NOT QUILLMERE_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro,-z,now)

# Fortified calls need optimisation (glibc warns without it, an error under
# -Werror), so Debug and a build without a type go without. Sanitizers check
# every access themselves; a packager's own _FORTIFY_SOURCE is kept.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=|_FORTIFY_SOURCE" AND NOT QUILLMERE_BUILD_FUZZ)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
