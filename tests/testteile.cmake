# Read by ctest before it runs: one entry per part of a test executable, sized from the weight
# of the executable's tests and its number of units (tests/testliste.cmake, kept since its last
# link), so that every entry runs tests and a test added later runs in one of them. Set by the including
# file: TEIL_NAME, TEIL_PROGRAMM, TEIL_UMGEBUNG, TEIL_ENV, TEIL_JE_TEIL, TEIL_CMAKE, TEIL_LISTE.
if(NOT EXISTS "${TEIL_PROGRAMM}")
  add_test(${TEIL_NAME}_NICHT_GEBAUT "${TEIL_PROGRAMM}")
  return()
endif()
# Counted again only when the executable is newer than the count (or the count is missing).
if(NOT EXISTS "${TEIL_LISTE}" OR "${TEIL_PROGRAMM}" IS_NEWER_THAN "${TEIL_LISTE}")
  include("${CMAKE_CURRENT_LIST_DIR}/testliste.cmake")
endif()
file(READ "${TEIL_LISTE}" teil_liste)
if(NOT teil_liste MATCHES "^0 ([0-9]+) ([0-9]+)" OR CMAKE_MATCH_1 EQUAL 0 OR CMAKE_MATCH_2 EQUAL 0)
  # Counting failed: one entry that fails and says why.
  string(STRIP "${teil_liste}" teil_liste)
  add_test(${TEIL_NAME}_LISTE "${TEIL_CMAKE}" -E echo
           "${TEIL_PROGRAMM} mit KORVIDA_EINHEITEN_ZAEHLEN: Code, Gewicht, Einheiten ${teil_liste}")
  set_tests_properties(${TEIL_NAME}_LISTE PROPERTIES WILL_FAIL TRUE)
  return()
endif()
set(teil_gewicht ${CMAKE_MATCH_1})
set(teil_einheitenzahl ${CMAKE_MATCH_2})
math(EXPR teil_anzahl "(${teil_gewicht} + ${TEIL_JE_TEIL} - 1) / ${TEIL_JE_TEIL}")
if(teil_anzahl GREATER teil_einheitenzahl)
  set(teil_anzahl ${teil_einheitenzahl})
endif()
math(EXPR teil_letzter "${teil_anzahl} - 1")
foreach(teil RANGE ${teil_letzter})
  set(teil_ordner "${TEIL_UMGEBUNG}/${TEIL_NAME}_${teil}")
  file(MAKE_DIRECTORY "${teil_ordner}/runtime")
  file(CHMOD "${teil_ordner}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(${TEIL_NAME}_${teil} "${TEIL_PROGRAMM}" --gtest_brief=1)
  # Its settings, data and cache folders the part makes afresh in each run (tests/testmain.cpp).
  set_tests_properties(${TEIL_NAME}_${teil} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "${TEIL_ENV};KORVIDA_TEIL=${teil}/${teil_anzahl};XDG_RUNTIME_DIR=${teil_ordner}/runtime")
endforeach()
