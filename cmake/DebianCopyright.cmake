# Writes OUTPUT from TEMPLATE, a copyright file in Debian's machine-readable
# format, with the holder and the permission text taken from the LICENSE file,
# so that the two never differ.
function(quillmere_debian_copyright license template output)
    file(READ "${license}" text)
    if(NOT text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
        message(FATAL_ERROR "${license}: no \"Copyright (c) ...\" line followed by the terms")
    endif()
    set(QUILLMERE_COPYRIGHT "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" terms)
    # A field's continuation lines start with a space; an empty one is a lone dot.
    string(REPLACE "\n\n" "\n.\n" terms "${terms}")
    string(REPLACE "\n\n" "\n.\n" terms "${terms}")
    string(REPLACE "\n" "\n " terms "${terms}")
    set(QUILLMERE_LICENSE_TEXT " ${terms}")
    configure_file("${template}" "${output}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${license}")
endfunction()
