# Asks a test executable what ctest sizes its parts by, the weight of its tests and its number
# of units, and keeps the answer in TEIL_LISTE as "<exit code> <weight> <units>", so that ctest
# need not start the executable each time it lists the entries. Run after each link of the executable
# (cmake -P) and by tests/testteile.cmake when the kept answer is older than the executable.
# Set by the caller: TEIL_NAME, TEIL_PROGRAMM, TEIL_UMGEBUNG, TEIL_CMAKE, TEIL_LISTE.
set(liste_ordner "${TEIL_UMGEBUNG}/${TEIL_NAME}_liste")
file(MAKE_DIRECTORY "${liste_ordner}")
file(CHMOD "${liste_ordner}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND "${TEIL_CMAKE}" -E env QT_QPA_PLATFORM=offscreen KORVIDA_EINHEITEN_ZAEHLEN=1
                  "XDG_RUNTIME_DIR=${liste_ordner}" "XDG_CONFIG_HOME=${liste_ordner}/config"
                  "XDG_DATA_HOME=${liste_ordner}/data" "XDG_CACHE_HOME=${liste_ordner}/cache"
                  "${TEIL_PROGRAMM}"
                OUTPUT_VARIABLE liste_ausgabe ERROR_VARIABLE liste_fehler RESULT_VARIABLE liste_rc TIMEOUT 120)
if(NOT liste_rc MATCHES "^[0-9]+$")
  # A signal or the time limit, as words: kept as a code that is not 0.
  set(liste_rc 255)
endif()
if(liste_ausgabe MATCHES "Gewicht ([0-9]+) Einheiten ([0-9]+)")
  set(liste_inhalt "${liste_rc} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
else()
  set(liste_inhalt "${liste_rc} 0 0")
endif()
if(NOT liste_rc EQUAL 0)
  # Why, for the entry that fails in its place.
  string(APPEND liste_inhalt "\n${liste_fehler}")
endif()
# Written beside and renamed over, so that a ctest reading it at the same time never sees half.
string(RANDOM LENGTH 12 liste_zufall)
file(WRITE "${TEIL_LISTE}.${liste_zufall}" "${liste_inhalt}\n")
file(RENAME "${TEIL_LISTE}.${liste_zufall}" "${TEIL_LISTE}")
