# Compiles every file of the UI bundle (DIST_DIR) into a GResource C source (OUTPUT), under the
# prefix /app/ivra/ui. Run with cmake -P at build time, when the file list is known.
file(GLOB_RECURSE files RELATIVE ${DIST_DIR} ${DIST_DIR}/*)
if(NOT files)
  message(FATAL_ERROR "The UI bundle in ${DIST_DIR} is empty; run npm run build.")
endif()
list(SORT files)
set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/app/ivra/ui\">\n")
foreach(file IN LISTS files)
  string(APPEND xml "    <file>${file}</file>\n")
endforeach()
string(APPEND xml "  </gresource>\n</gresources>\n")
set(xml_file ${OUTPUT}.gresource.xml)
file(WRITE ${xml_file} "${xml}")
execute_process(
  COMMAND glib-compile-resources --sourcedir=${DIST_DIR} --generate-source --target=${OUTPUT}
          ${xml_file}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "glib-compile-resources failed")
endif()
