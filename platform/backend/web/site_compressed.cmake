# The servers' pre-compressed copies of the site's files: FILE.gz (gzip -9, without a name or
# time) and FILE.br (brotli at its best) beside each file that compresses, each made again only
# when its file is newer. cmake -DSITE=site -DGZIP=gzip -DBROTLI=brotli -P site_compressed.cmake
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
foreach(name ${names})
  if(NOT name MATCHES "\\.(html|js|css|wasm|data|svg|webmanifest|ico|wav)$")
    continue()
  endif()
  set(file ${SITE}/${name})
  if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
    execute_process(COMMAND ${GZIP} -9 -n -c ${file} OUTPUT_FILE ${file}.gz
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br)
    # Written by the shell's way, so the copy has a time of its own (brotli's -o gives it the
    # file's, which would leave it never newer).
    execute_process(COMMAND ${BROTLI} -q 11 -c ${file} OUTPUT_FILE ${file}.br
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
