# cmake -DBUILD=DIR -DWORK=DIR -P InstallCheck.cmake: installs the build into WORK/prefix as a
# player's package would, then checks that everything is in its standard place, that the desktop
# entry and the metainfo pass their validators, and that the installed binary, started from
# another folder, finds its own content without flags and runs a few frames.
set(prefix ${WORK}/prefix)
set(id org.redoubt.Redoubt)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK}/elsewhere)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run("installing" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

foreach(file bin/redoubt share/redoubt/content/scenes/build.json share/applications/${id}.desktop
             share/metainfo/${id}.metainfo.xml)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()

foreach(size 64 128 256)
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/${id}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "the ${size} px icon was not installed")
  endif()
  # A PNG's width and height are the two big-endian words after its IHDR tag, from byte 16.
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${expected}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT "0" ${pad} zeros)
  string(TOLOWER "${zeros}${digits}${zeros}${digits}" want)
  if(NOT header STREQUAL want)
    message(FATAL_ERROR "the ${size} px icon is not ${size}x${size} (its header reads ${header})")
  endif()
endforeach()

find_program(desktop_file_validate desktop-file-validate REQUIRED)
find_program(appstreamcli appstreamcli REQUIRED)
run("desktop-file-validate" ${desktop_file_validate} ${prefix}/share/applications/${id}.desktop)
run("appstreamcli validate" ${appstreamcli} validate --no-net ${prefix}/share/metainfo/${id}.metainfo.xml)

run("--version" ${prefix}/bin/redoubt --version)
if(NOT out MATCHES "^redoubt [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version printed: ${out}")
endif()
# The help names the content folder it uses when none is given.
run("--help" ${prefix}/bin/redoubt --help)
string(FIND "${out}" "(default: ${prefix}/share/redoubt/content)" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed binary does not use its installed content:\n${out}")
endif()
run("a headless run" ${prefix}/bin/redoubt --headless --frames 10 --seed 7 --data-dir ${WORK}/data)
if(err MATCHES "error:")
  message(FATAL_ERROR "the installed game logged errors:\n${err}")
endif()
