# Fails unless every catalog under LOCALE_SOURCES compiles cleanly, has every text of en.po and
# leaves none untranslated or fuzzy, as msgfmt --statistics counts them.
file(GLOB catalogs ${LOCALE_SOURCES}/*.po)
set(reference ${LOCALE_SOURCES}/en.po)
if(NOT EXISTS ${reference})
  message(FATAL_ERROR "${reference} is missing")
endif()
foreach(po ${catalogs})
  execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${po}
                  RESULT_VARIABLE failed ERROR_VARIABLE statistics)
  string(STRIP "${statistics}" statistics)
  message(STATUS "${po}: ${statistics}")
  if(failed OR statistics MATCHES "untranslated|fuzzy")
    message(FATAL_ERROR "${po} is not complete: ${statistics}")
  endif()
  execute_process(COMMAND ${MSGCMP} ${po} ${reference} RESULT_VARIABLE missing
                  ERROR_VARIABLE why)
  if(missing)
    message(FATAL_ERROR "${po} lacks texts of en.po: ${why}")
  endif()
endforeach()
