# Checks that a tracked translation catalogue is complete for the current sources: lupdate runs
# on a copy in the build folder, and the copy must come back unchanged, with no entry left
# untranslated. The tracked catalogue itself is never written.
#   cmake -DLUPDATE=... -DSOURCES=list-file -DCATALOGUE=ts-file -DWORK=folder
#         -DOPTIONS=lupdate-options -DBUILD=build-folder -P CheckCatalogue.cmake
foreach(variable LUPDATE SOURCES CATALOGUE WORK BUILD)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "CheckCatalogue.cmake needs -D${variable}=...")
    endif()
endforeach()
get_filename_component(name "${CATALOGUE}" NAME)
set(copy "${WORK}/${name}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${CATALOGUE}" "${copy}")
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND "${LUPDATE}" -silent ${options} "@${SOURCES}" -ts "${copy}"
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "lupdate failed on ${copy}: ${failed}")
endif()
file(READ "${CATALOGUE}" tracked)
file(READ "${copy}" updated)
string(REGEX MATCHALL "type=\"unfinished\"" unfinished "${updated}")
list(LENGTH unfinished untranslated)
if(NOT tracked STREQUAL updated OR untranslated GREATER 0)
    execute_process(COMMAND diff -u "${CATALOGUE}" "${copy}")
    message(FATAL_ERROR
        "${CATALOGUE} is not complete for the sources (${untranslated} untranslated). "
        "Bring it up to date with `cmake --build ${BUILD} --target update_translations`, then "
        "translate the entries marked unfinished.")
endif()
message(STATUS "${name} is complete for the sources")
