# Installs the build into a fresh prefix and runs the installed game from there: it must find its
# resources (font included) under the prefix, not in the build or source folders, draw a frame,
# and start its log with the version. Run by ctest: cmake -DBUILD_DIR=... -DWORK_DIR=... -P this.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

include(GNUInstallDirs)
set(expected
  ${CMAKE_INSTALL_BINDIR}/quorvane
  ${CMAKE_INSTALL_DATADIR}/quorvane/Scenes/Main.json
  ${CMAKE_INSTALL_DATADIR}/quorvane/Data/LevelDefs.bytes
  ${CMAKE_INSTALL_DATADIR}/quorvane/Fonts/DejaVuSans.ttf
  ${CMAKE_INSTALL_DATADIR}/quorvane/Fonts/DejaVu-LICENSE.txt
  ${CMAKE_INSTALL_DATADIR}/quorvane/Icons/Quorvane.png
  ${CMAKE_INSTALL_DATADIR}/applications/${APP_ID}.desktop
  ${CMAKE_INSTALL_DATADIR}/metainfo/${APP_ID}.metainfo.xml
  ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
  ${CMAKE_INSTALL_DATADIR}/doc/quorvane/copyright
  ${CMAKE_INSTALL_DATADIR}/doc/quorvane/LICENSE)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/${CMAKE_INSTALL_DATADIR}/applications/${APP_ID}.desktop
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed .desktop file does not validate")
endif()

# A player's session: nothing set but where the files go.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=QUORVANE_RESOURCES --unset=QUORVANE_DATA_DIR
          XDG_DATA_HOME=${WORK_DIR}/data XDG_STATE_HOME=${WORK_DIR}/state XDG_PICTURES_DIR=${WORK_DIR}/pictures
          ${prefix}/${CMAKE_INSTALL_BINDIR}/quorvane --headless --frames=20 --screenshot ${WORK_DIR}/shot.png
          --screenshot-frame 20
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${out}")
endif()
file(REAL_PATH ${prefix}/${CMAKE_INSTALL_DATADIR}/quorvane data)
string(FIND "${out}" "Resources: ${data}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read its resources from ${data} alone:\n${out}")
endif()
string(FIND "${out}" "ERROR" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed game logged an error:\n${out}")
endif()
if(NOT EXISTS ${WORK_DIR}/shot.png)
  message(FATAL_ERROR "the installed game drew no screenshot:\n${out}")
endif()
file(STRINGS ${WORK_DIR}/state/quorvane/quorvane.log first LIMIT_COUNT 1)
if(NOT first MATCHES "^[0-9-]+ [0-9:.]+ INFO  quorvane [0-9.]+ starting$")
  message(FATAL_ERROR "the log does not start with a stamped version line: '${first}'")
endif()
