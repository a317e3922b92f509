# Writes the service worker (sw.js) from sw.js.in: the list of the page's
# files, and a version that is the hash of all of them, so that any change
# to any file makes a new worker, which the browser then installs.
#
#   cmake -DFOLDER=... -DTEMPLATE=.../sw.js.in -DFILES=index.html,calculator.css,... -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 "${FOLDER}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 VERSION)
list(JOIN quoted ", " FILES)
configure_file("${TEMPLATE}" "${FOLDER}/sw.js" @ONLY)
