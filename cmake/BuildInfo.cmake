# Writes the program's build information (run at every build with -P):
#   cmake -DSOURCE_DIR=... -DVERSION=... -DTEMPLATE=... -DOUTPUT=... -P BuildInfo.cmake
# The output is rewritten only when it changes, so a build without a new
# commit compiles nothing.
set(KURUNE_VERSION ${VERSION})
set(KURUNE_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE KURUNE_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(KURUNE_COMMIT "")
  endif()
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
