# Cases for the include-direction check: run with cmake -DCHECK=<CheckIncludes.cmake> -DWORK=<dir> -P.
# Each case is one source of the module "net" (which may use the platform) with one include line.

set(cases
    # include                                     expected
    "platform/fw/pointer_lists.h|ok"
    "net/socket/internal/winsock_calls.h|ok"       # its own private header
    "QString|ok"                                   # not a file of a module folder
    "ui/common/scroll_bar.h|not a module it may use"
    "app/main_form.h|not a module it may use"
    "testing/support/pixel_matcher.h|not a module it may use"
    "platform/tests/window_recorder.h|not a module it may use"
    "platform/win/gdi/internal/dc_object.h|a private header of platform/win"
    "platform/fw/stdctrls/internal/hosted_widget.h|a private header of platform/fw")

set(failures "")
set(n 0)
foreach(c IN LISTS cases)
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 inc)
    list(GET parts 1 expected)
    math(EXPR n "${n} + 1")
    set(src ${WORK}/case${n}/net/probe.cpp)
    file(WRITE ${src} "#include \"${inc}\"\n  #  include \"net/probe.h\"\n")
    file(WRITE ${WORK}/case${n}/args.cmake "
set(ROOT \"${WORK}/case${n}\")
set(OWN net)
set(ALLOWED platform/win platform/fw)
set(MODULES testing platform platform/win platform/fw net ui/common app)
set(FILES \"${src}\")
set(STAMP \"${WORK}/case${n}/stamp\")
")
    execute_process(COMMAND ${CMAKE_COMMAND} -DARGS=${WORK}/case${n}/args.cmake -P ${CHECK}
        RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(expected STREQUAL "ok")
        if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/case${n}/stamp)
            string(APPEND failures "\"${inc}\" should pass: ${err}\n")
        endif()
    elseif(rc EQUAL 0)
        string(APPEND failures "\"${inc}\" should fail\n")
    else()
        string(REPLACE "\n" " " flat "${err}")
        string(REGEX REPLACE " +" " " flat "${flat}")
        if(NOT flat MATCHES "net/probe.cpp: includes \"${inc}\"" OR NOT flat MATCHES "${expected}")
            string(APPEND failures "\"${inc}\" fails with the wrong message: ${err}\n")
        endif()
    endif()
endforeach()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}")
endif()
