# Checks the include direction of one target's sources (run with cmake -P at build time).
#
# Input (set by the arguments file ARGS, written at configure time):
#   OWN      the folders of the target's own code, relative to the repository root
#   ALLOWED  the folders of the modules the target may use
#   MODULES  the folders of every module (and of the shared test support)
#   FILES    the sources to check (absolute paths)
#   ROOT     the repository root; STAMP the file to touch when every include is allowed
#
# A quoted include that names a file of a module folder must name the target's own code, or a
# public header of a module the target may use: a header under an internal/ folder is private to
# its module. Includes of files outside the module folders (the system's, Qt's) are not checked.

cmake_minimum_required(VERSION 3.25)
include(${ARGS})

set(errors "")
foreach(file IN LISTS FILES)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH rel ${ROOT} ${file})
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" inc "${line}")
        set(own FALSE)
        foreach(dir IN LISTS OWN)
            if(inc MATCHES "^${dir}/")
                set(own TRUE)
            endif()
        endforeach()
        if(own)
            continue()
        endif()
        # The module a header belongs to: the longest module folder that holds it.
        set(owner "")
        foreach(dir IN LISTS MODULES)
            string(LENGTH "${dir}" len)
            string(LENGTH "${owner}" best)
            if(inc MATCHES "^${dir}/" AND len GREATER best)
                set(owner "${dir}")
            endif()
        endforeach()
        if(owner STREQUAL "")
            continue()
        endif()
        if(NOT owner IN_LIST ALLOWED)
            string(APPEND errors "${rel}: includes \"${inc}\", but ${owner}/ is not a module "
                "it may use (see the layer order in cmake/QuillonModule.cmake)\n")
        elseif(inc MATCHES "/internal/")
            string(APPEND errors "${rel}: includes \"${inc}\", a private header of ${owner}/\n")
        endif()
    endforeach()
endforeach()

if(NOT errors STREQUAL "")
    message(FATAL_ERROR "Include direction:\n${errors}")
endif()
file(TOUCH ${STAMP})
