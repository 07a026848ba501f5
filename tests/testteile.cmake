# Read by ctest before it runs: one entry per part of a test executable, sized from the
# executable's own list of tests, so that every entry runs tests and a test added later runs in
# one of them. Set by the including file: TEIL_NAME, TEIL_PROGRAMM, TEIL_UMGEBUNG, TEIL_ENV,
# TEIL_JE_TEIL, TEIL_CMAKE.
if(NOT EXISTS "${TEIL_PROGRAMM}")
  add_test(${TEIL_NAME}_NICHT_GEBAUT "${TEIL_PROGRAMM}")
  return()
endif()
file(MAKE_DIRECTORY "${TEIL_UMGEBUNG}/${TEIL_NAME}_liste")
file(CHMOD "${TEIL_UMGEBUNG}/${TEIL_NAME}_liste" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND "${TEIL_CMAKE}" -E env QT_QPA_PLATFORM=offscreen
                  "XDG_RUNTIME_DIR=${TEIL_UMGEBUNG}/${TEIL_NAME}_liste" "XDG_CONFIG_HOME=${TEIL_UMGEBUNG}/${TEIL_NAME}_liste/config"
                  "XDG_DATA_HOME=${TEIL_UMGEBUNG}/${TEIL_NAME}_liste/data" "XDG_CACHE_HOME=${TEIL_UMGEBUNG}/${TEIL_NAME}_liste/cache"
                  "${TEIL_PROGRAMM}" --gtest_list_tests
                OUTPUT_VARIABLE teil_liste RESULT_VARIABLE teil_rc TIMEOUT 120)
# Suites start a line, their tests are indented; only the first characters are counted, so
# nothing a parameter prints can split the list.
string(REGEX MATCHALL "\n  [^ \n]" teil_tests "\n${teil_liste}")
string(REGEX MATCHALL "\n[^ \n]" teil_reihen "\n${teil_liste}")
list(LENGTH teil_tests teil_testzahl)
list(LENGTH teil_reihen teil_reihenzahl)
if(NOT teil_rc EQUAL 0 OR teil_testzahl EQUAL 0)
  # Listing failed: one entry that fails and says why.
  add_test(${TEIL_NAME}_LISTE "${TEIL_CMAKE}" -E echo "${TEIL_PROGRAMM} --gtest_list_tests: ${teil_rc}")
  set_tests_properties(${TEIL_NAME}_LISTE PROPERTIES WILL_FAIL TRUE)
  return()
endif()
math(EXPR teil_anzahl "(${teil_testzahl} + ${TEIL_JE_TEIL} - 1) / ${TEIL_JE_TEIL}")
if(teil_anzahl GREATER teil_reihenzahl)
  set(teil_anzahl ${teil_reihenzahl})
endif()
math(EXPR teil_letzter "${teil_anzahl} - 1")
foreach(teil RANGE ${teil_letzter})
  set(teil_ordner "${TEIL_UMGEBUNG}/${TEIL_NAME}_${teil}")
  file(MAKE_DIRECTORY "${teil_ordner}/runtime")
  file(CHMOD "${teil_ordner}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(${TEIL_NAME}_${teil} "${TEIL_PROGRAMM}" --gtest_brief=1)
  set_tests_properties(${TEIL_NAME}_${teil} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "${TEIL_ENV};KORVIDA_TEIL=${teil}/${teil_anzahl};XDG_RUNTIME_DIR=${teil_ordner}/runtime;XDG_CONFIG_HOME=${teil_ordner}/config;XDG_DATA_HOME=${teil_ordner}/data;XDG_CACHE_HOME=${teil_ordner}/cache")
endforeach()
