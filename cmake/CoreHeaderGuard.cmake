# ferry_guard_core_headers(target): shadows every header of Qt Widgets and Qt Gui with one that
# stops the compile, for the sources of `target` only. A core source that includes a widget
# header, even spelled <QtWidgets/QWidget>, then fails to build instead of linking by luck.
function(ferry_guard_core_headers target)
    set(guard_root "${CMAKE_BINARY_DIR}/core-header-guard")
    set(qt_headers "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}")
    foreach(module QtWidgets QtGui)
        file(GLOB headers LIST_DIRECTORIES false RELATIVE "${qt_headers}/${module}" "${qt_headers}/${module}/*")
        foreach(header ${headers})
            set(poison "${guard_root}/${module}/${header}")
            if(NOT EXISTS "${poison}")
                file(WRITE "${poison}"
                    "#error \"${module}/${header} is a window-system header; ferry_core must not include it\"\n")
            endif()
        endforeach()
    endforeach()
    target_include_directories(${target} BEFORE PRIVATE "${guard_root}")
endfunction()
