# Runs first and last in every install (quillmere_record_phase begin or end) and
# writes quillmere_record_file: the files this install laid down and the folders
# it made, for the uninstall target. Staged installs (with a DESTDIR, or cpack's
# inside the build folder) are not recorded, so the record keeps naming the last
# install to a real prefix.
cmake_policy(VERSION 3.25)
set(quillmere_record_real TRUE)
cmake_path(IS_PREFIX quillmere_record_build_dir "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           quillmere_record_staged)
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR quillmere_record_staged)
    set(quillmere_record_real FALSE)
endif()

if(quillmere_record_phase STREQUAL "begin")
    # The folders that exist before anything is copied: the prefix's parents and
    # everything under it.
    set(quillmere_record_dirs_before "")
    set(quillmere_record_dir "${CMAKE_INSTALL_PREFIX}")
    cmake_path(NORMAL_PATH quillmere_record_dir)
    string(REGEX REPLACE "(.)/$" "\\1" quillmere_record_dir "${quillmere_record_dir}")
    if(quillmere_record_real)
        if(IS_DIRECTORY "${quillmere_record_dir}")
            execute_process(COMMAND find "${quillmere_record_dir}" -xdev -maxdepth 12 -type d
                            OUTPUT_VARIABLE quillmere_record_dirs_before ERROR_QUIET)
            string(REPLACE ";" "\\;" quillmere_record_dirs_before
                           "${quillmere_record_dirs_before}")
            string(REPLACE "\n" ";" quillmere_record_dirs_before
                           "${quillmere_record_dirs_before}")
        endif()
        while(NOT quillmere_record_dir STREQUAL "/")
            cmake_path(GET quillmere_record_dir PARENT_PATH quillmere_record_dir)
            if(IS_DIRECTORY "${quillmere_record_dir}")
                list(APPEND quillmere_record_dirs_before "${quillmere_record_dir}")
            endif()
        endwhile()
    endif()
    # Folders that an earlier install from this build made count as made by this one.
    set(quillmere_record_made_before "")
    if(EXISTS "${quillmere_record_file}")
        file(STRINGS "${quillmere_record_file}" quillmere_record_made_before REGEX "^folder ")
        list(TRANSFORM quillmere_record_made_before REPLACE "^folder " "")
    endif()
    return()
endif()

if(NOT quillmere_record_real)
    return()
endif()
set(quillmere_record_made "")
foreach(quillmere_record_path IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    cmake_path(GET quillmere_record_path PARENT_PATH quillmere_record_dir)
    # Up from the file's folder while the folders are ones this install made.
    while(NOT quillmere_record_dir STREQUAL "/" AND NOT quillmere_record_dir IN_LIST
                                                    quillmere_record_made)
        if(quillmere_record_dir IN_LIST quillmere_record_dirs_before AND NOT
           quillmere_record_dir IN_LIST quillmere_record_made_before)
            break()
        endif()
        list(APPEND quillmere_record_made "${quillmere_record_dir}")
        cmake_path(GET quillmere_record_dir PARENT_PATH quillmere_record_dir)
    endwhile()
endforeach()
# Deepest first, so that the uninstall can remove them in order.
list(SORT quillmere_record_made ORDER DESCENDING)
set(quillmere_record_text "")
foreach(quillmere_record_path IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    string(APPEND quillmere_record_text "file ${quillmere_record_path}\n")
endforeach()
foreach(quillmere_record_dir IN LISTS quillmere_record_made)
    string(APPEND quillmere_record_text "folder ${quillmere_record_dir}\n")
endforeach()
file(WRITE "${quillmere_record_file}" "${quillmere_record_text}")
