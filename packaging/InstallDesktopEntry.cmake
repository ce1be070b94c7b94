# Installs the desktop entry. Its Exec names the bare command when the program
# lands in a folder that is always on PATH, else the full path, so that a
# launcher finds a program installed under the home folder too.
set(bindir "${quillmere_bindir}")
if(NOT IS_ABSOLUTE "${bindir}")
    set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
cmake_path(NORMAL_PATH bindir)
if(bindir MATCHES "^/usr(/local)?/bin/?$")
    set(exec quillmere)
else()
    set(exec "${bindir}/quillmere")
    cmake_path(NORMAL_PATH exec)
    if(NOT exec MATCHES "^[A-Za-z0-9/._+-]+$")
        # Quoted as the desktop entry format asks, then escaped as a string value.
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
        string(REPLACE "\\" "\\\\" exec "${exec}")
        string(REPLACE "%" "%%" exec "${exec}")
        set(exec "\"${exec}\"")
    endif()
endif()

# Only the command is replaced; the field codes after it (%F) stay.
file(READ "${quillmere_desktop_source}" entry)
string(REGEX MATCH "\nExec=[^ \n]*" command "${entry}")
string(REPLACE "${command}" "\nExec=${exec}" entry "${entry}")
get_filename_component(name "${quillmere_desktop_source}" NAME)
file(WRITE "${quillmere_desktop_stage}/${name}" "${entry}")

set(applicationsdir "${quillmere_applicationsdir}")
if(NOT IS_ABSOLUTE "${applicationsdir}")
    set(applicationsdir "${CMAKE_INSTALL_PREFIX}/${applicationsdir}")
endif()
file(INSTALL DESTINATION "${applicationsdir}" TYPE FILE FILES "${quillmere_desktop_stage}/${name}")
