# Writes the site's service worker once every other file of the site is in place: the list of
# the site's files, and its version, the first 16 hexadecimal digits of a SHA-256 over their
# names and contents and the worker's own source, so that a rebuilt site renews the worker:
#   cmake -DSITE=<site folder> -DTEMPLATE=<service-worker.js> -P MakeWorker.cmake
cmake_policy(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
# The gallery's own address, "./", is a file of the site too.
set(FILES "./")
file(SHA256 ${TEMPLATE} sums)
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} sum)
    string(APPEND sums "\n${file} ${sum}")
    string(APPEND FILES "\n${file}")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 VERSION)
# Rewritten only when it changes, as configure_file does.
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
