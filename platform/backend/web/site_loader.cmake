# The program's loader (dravik.js) copied into the site with its data package's id made from
# the package's contents, where the linker draws it at random: the same sources then give the
# same site, and a changed package still gets a new id.
# cmake -DLOADER=dravik.js -DDATA=dravik.data -DOUTPUT=site/dravik.js -P site_loader.cmake
file(READ ${LOADER} loader)
file(SHA256 ${DATA} hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id
  ${hash})
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]*\"" "\"package_uuid\":\"${id}\"" loader
  "${loader}")
# Written only when it changed, so the site's file keeps its time otherwise.
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL loader)
  file(WRITE ${OUTPUT} "${loader}")
endif()
