# Shows that check_layers.cmake refuses what it should: it is run on a small source tree with one fault
# of each kind beside files that break no rule, and must fail naming every fault and none of the rest.
# Run as: cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_catches.cmake
file(REMOVE_RECURSE ${WORK})
set(faults
  "shell/sound.cpp: includes SDL_mixer.h, which only src/platform may use"
  "shell/picture.h: includes png.h, which only src/platform may use"
  "level/map.cpp: includes minizip/unzip.h, which only src/platform may use"
  "main.cpp: includes SDL.h, which only src/platform may use"
  "shell/menu.cpp: includes level/level.h from the layer above"
  "platform/files.cpp: includes shell/globals.h from the layer above")
file(WRITE ${WORK}/shell/sound.cpp "#include <SDL_mixer.h>\n")
file(WRITE ${WORK}/shell/picture.h "  #  include <png.h>\n")
file(WRITE ${WORK}/level/map.cpp "#include <vector>\n#include <minizip/unzip.h>\n")
file(WRITE ${WORK}/main.cpp "#include \"level/level.h\"\n#include <SDL.h>\n")
file(WRITE ${WORK}/shell/menu.cpp "#include \"shell/globals.h\"\n#include \"level/level.h\"\n")
file(WRITE ${WORK}/platform/files.cpp "#include \"shell/globals.h\"\n")
# Breaking no rule: the platform's own media headers, a layer using those below it, the wiring using all.
set(clean "platform/window.cpp" "level/level.h" "gameLayers.cpp")
file(WRITE ${WORK}/platform/window.cpp "#include <SDL.h>\n#include <zlib.h>\n#include \"platform/window.h\"\n")
file(WRITE ${WORK}/level/level.h "#include \"shell/globals.h\"\n#include \"platform/files.h\"\n#include <string>\n")
file(WRITE ${WORK}/gameLayers.cpp "#include \"level/level.h\"\n#include \"shell/globals.h\"\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree that breaks its rules:\n${output}")
endif()
set(problems "")
foreach(fault ${faults})
  string(FIND "${output}" "${fault}" at)
  if(at EQUAL -1)
    list(APPEND problems "not reported: ${fault}")
  endif()
endforeach()
foreach(file ${clean})
  string(FIND "${output}" "${file}:" at)
  if(NOT at EQUAL -1)
    list(APPEND problems "reported although it breaks no rule: ${file}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}\nThe check said:\n${output}")
endif()
message(STATUS "The layer check refuses each kind of fault and passes the rest.")
